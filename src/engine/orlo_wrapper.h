#pragma once

#include "engine/block_records.h"
#include "engine/protocol.h"
#include "engine/records.h"
#include "platform/library.h"
#include "support/product_info.h"

#include <cstdint>
#include <string>
#include <string_view>

// The arguments of an opcode, so that a call names only those that it uses.
struct EngineArguments {
    void* p1 = nullptr;
    void* p2 = nullptr;
    std::int64_t v = 0;
    std::int32_t i1 = 0;
    std::int32_t i2 = 0;
    std::int32_t i3 = 0;
    float f = 0;
};

namespace trevik {

// The bridge to one engine instance. It owns that instance and a reference to the engine library.
//
// It has no lock: each operation calls the engine on the caller's thread. While the engine is not loaded,
// an operation sends nothing and gives its failure result.
class ORLOWrapper {
public:
    ORLOWrapper(std::uint16_t format, std::uint16_t api, std::uint64_t slotCount) noexcept;
    ORLOWrapper(const ORLOWrapper&) = delete;
    ORLOWrapper& operator=(const ORLOWrapper&) = delete;

    // Leaves an open editor alone: the host closes it first.
    virtual ~ORLOWrapper();

    // [main thread] Finds, verifies, loads and starts the engine. Call it once, after filling `hostCallback`.
    // A failure is logged and shown to the user; what was reached by then stays until the destructor.
    bool init_internal(std::uint64_t sampleRate, std::uint64_t blockSize, const ProductInfo* product);

    bool isLoaded() const noexcept { return opcodeEntry != nullptr && engineInstance != 0; }

    // [audio thread]
    bool start(std::int32_t sampleRate, std::int32_t maxFrames);
    void process(EngineProcessRecord* record);

    // [main thread] Reads every slot's value and drops it. The engine may count on these reads after a state.
    void refreshValueCache();

    // [main thread] A toggle reads as 0 or 1. `wasRead` tells a value from a failure.
    float getParamValue(std::uint32_t index, bool* wasRead = nullptr);

    // [any thread] The engine's description of a slot, or null. A failure is not logged.
    const EngineParamInfo* getParamInfo(std::uint32_t index) const;

    // [main thread] Gives the size of the state, or 0 when there is none. The bytes stay the engine's.
    std::int64_t getState(EngineStateChunk* bytes);

    // [main thread] Loads from `location`, written with '/', when that is a file, and else from `loadKey`.
    bool loadPreset(bool isFileLocation, const char* location, const char* loadKey);

    // [main thread] There is at most one editor. createEditor() is true when it exists afterwards.
    bool createEditor();
    bool openEditor(void* parentWindow);
    bool closeEditor();

    // Send one opcode and give the engine's answer, unlogged. The engine must be loaded.
    std::int32_t send(EngineOpcode opcode, const EngineArguments& arguments = {}) const {
        return sendTo(engineInstance, opcode, arguments);
    }
    std::int32_t sendTo(EngineHandle target, EngineOpcode opcode, const EngineArguments& a = {}) const {
        return opcodeEntry(target, opcode, a.p1, a.p2, a.v, a.i1, a.i2, a.i3, a.f);
    }

    platform::Library engineModule;
    EngineHandle engineInstance = 0;
    EngineHandle editorHandle = 0;
    EngineOpcodeFn opcodeEntry = nullptr;
    char engineDetails[128]{};
    // The engine keeps pointers into these two, so they never change after start-up.
    std::string baseDir;
    std::string modulePath;
    EngineCreateRecord createRecord;
    EngineProductRecord currentProduct;
    EngineInfoRecord engineInfo;
    HostCallbackRecord hostCallback;
    const ProductInfo* productInfo = nullptr;
    std::string entryPointName;
    const std::uint64_t paramSlotCount;
    const std::uint16_t formatCode;
    const std::uint16_t apiNumber;

private:
    // `errorText` stays empty when it was an engine call that failed.
    bool loadEngine(std::uint64_t sampleRate, std::uint64_t blockSize, std::uint64_t engineCode0,
                    std::uint64_t engineCode1, std::string& errorText, const char* contentFolder,
                    const char* ownPath);
    bool loadVerifiedLibrary(std::string& errorText);
    bool createInstance();
    bool introduce(std::uint64_t sampleRate, std::uint64_t blockSize);
    void unloadEngine() noexcept;

    // True for ENGINE_OK. Any other answer is logged, after `prefix`.
    static bool check(std::int32_t answer, std::string_view prefix = "") noexcept;
};

} // namespace trevik
