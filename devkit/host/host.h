#pragma once

#include <clap/clap.h>

#include <initializer_list>
#include <string_view>

namespace devkit {

// The host as a plug-in sees it. It offers every extension that the module asks for.
class Host {
public:
    explicit Host(const char* name = "QRVA devkit");
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;
    virtual ~Host() = default;

    // Hears of each call from the plug-in, on the caller's thread: the function's name, then its arguments.
    virtual void onCall(std::initializer_list<std::string_view> /*words*/) {}

    clap_host_t record;
    bool offersExtensions = true;
};

} // namespace devkit
