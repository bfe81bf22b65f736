#pragma once

#include "fake/fake_engine.h"
#include "host/instance.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

// Each target defines this.
void fuzz(FuzzedDataProvider& input);

#define REQUIRE(condition)                                                                                   \
    ((condition)                                                                                             \
         ? void()                                                                                            \
         : (std::fprintf(stderr, "%s:%d: not true: %s\n", __FILE__, __LINE__, #condition), std::abort()))

// Any bits at all: for numbers that includes NaNs, infinities and denormals.
template <typename Type>
Type consumeBits(FuzzedDataProvider& input) {
    Type value{};
    input.ConsumeData(&value, sizeof(value));
    return value;
}

// A text in a block of exactly its size, so that ASan sees a read beyond its NUL. Sometimes null.
class Text {
public:
    explicit Text(FuzzedDataProvider& input) {
        if (input.ConsumeIntegralInRange(0, 7) != 7) {
            text.reset(strdup(input.ConsumeRandomLengthString().c_str()));
        }
    }
    operator const char*() const { return text.get(); }

private:
    std::unique_ptr<char, decltype(&std::free)> text{nullptr, std::free};
};

// An instance on the fake engine, active at 48 kHz.
struct Plugin {
    explicit Plugin(const char* hostName = "fuzzer") : host(hostName) {
        REQUIRE(instance.init() && instance.start());
    }

    devkit::Host host;
    devkit::Instance instance{clap_entry, host};
};
