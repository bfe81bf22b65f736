#include "engine/orlo_wrapper.h"

#include "support/log.h"
#include "support/preset_location.h"
#include "support/text.h"

#include <bit>
#include <utility>

namespace trevik {

ORLOWrapper::~ORLOWrapper() {
    unloadEngine();
}

bool ORLOWrapper::check(std::int32_t answer, std::string_view prefix) noexcept {
    if (answer != ENGINE_OK) {
        logError(prefix, "engine error:", answer);
    }
    return answer == ENGINE_OK;
}

bool ORLOWrapper::start(std::int32_t sampleRate, std::int32_t maxFrames) {
    if (!isLoaded()) {
        return false;
    }
    check(send(ENGINE_SET_RATE_AND_BLOCK, {.i1 = sampleRate, .i2 = maxFrames}));
    return send(ENGINE_START_PROCESSING) == ENGINE_OK;
}

void ORLOWrapper::process(EngineProcessRecord* record) {
    if (isLoaded()) {
        check(send(ENGINE_PROCESS, {.p1 = record}));
    }
}

void ORLOWrapper::refreshValueCache() {
    if (!isLoaded()) {
        return;
    }
    for (std::uint32_t index = 0; index < paramSlotCount; ++index) {
        float value = 0;
        check(send(ENGINE_GET_PARAM_VALUE, {.p1 = &value, .i1 = engineSlot(index)}));
    }
}

float ORLOWrapper::getParamValue(std::uint32_t index, bool* wasRead) {
    const std::int32_t slot = engineSlot(index);
    float value = 0;
    bool read = false;
    if (isLoaded() && std::cmp_less(slot, paramSlotCount)) {
        read = check(send(ENGINE_GET_PARAM_VALUE, {.p1 = &value, .i1 = slot}));
        const EngineParamInfo* info = nullptr;
        if (check(send(ENGINE_GET_PARAM_INFO, {.p1 = static_cast<void*>(&info), .i1 = slot}))) {
            value = valueForHost(info, value);
        }
    }
    if (wasRead != nullptr) {
        *wasRead = read;
    }
    return value;
}

const EngineParamInfo* ORLOWrapper::getParamInfo(std::uint32_t index) const {
    const EngineParamInfo* info = nullptr;
    const EngineArguments arguments{.p1 = static_cast<void*>(&info), .i1 = engineSlot(index)};
    return isLoaded() && send(ENGINE_GET_PARAM_INFO, arguments) == ENGINE_OK ? info : nullptr;
}

std::int64_t ORLOWrapper::getState(EngineStateChunk* bytes) {
    std::int32_t size = 0;
    if (!isLoaded() || send(ENGINE_GET_STATE, {.p1 = static_cast<void*>(bytes), .p2 = &size}) != ENGINE_OK) {
        return 0;
    }
    return *bytes != nullptr && size > 0 ? size : 0;
}

bool ORLOWrapper::loadPreset(bool isFileLocation, const char* location, const char* loadKey) {
    if (!isLoaded()) {
        return false;
    }
    std::string bundleId;
    std::string presetName;
    std::uint32_t numericId = 0;
    if (isFileLocation ? !parsePresetLocation(location, bundleId, presetName, numericId, true)
                       : !parsePresetLoadKey(loadKey, bundleId, presetName, numericId)) {
        return false;
    }

    PresetEntry entry{.productId = isFileLocation ? currentProduct.productId : numericId};
    copyText(entry.presetPath, presetName);
    PresetLoadRecord record{.preset = &entry};
    copyText(record.bundleId, bundleId);
    return send(ENGINE_EXTENDED, {.p1 = &record, .i1 = ENGINE_LOAD_PRESET}) == ENGINE_OK;
}

bool ORLOWrapper::createEditor() {
    if (editorHandle == 0 && isLoaded()) {
        std::string path = baseDir + "/Product.xml";
        check(sendTo(0, ENGINE_EDITOR_CREATE, {.p1 = path.data(), .p2 = &editorHandle, .v = engineInstance}));
    }
    return editorHandle != 0;
}

bool ORLOWrapper::openEditor(void* parentWindow) {
    if (!isLoaded() || !createEditor()) {
        return false;
    }
    check(sendTo(editorHandle, ENGINE_EDITOR_SET_PARENT, {.p1 = parentWindow, .i3 = 8}));
    return send(ENGINE_EDITOR_OPEN, {.p1 = std::bit_cast<void*>(editorHandle)}) == ENGINE_OK;
}

bool ORLOWrapper::closeEditor() {
    if (editorHandle == 0 || !isLoaded()) {
        return false;
    }
    check(send(ENGINE_EDITOR_CLOSE, {.p1 = std::bit_cast<void*>(editorHandle)}));
    check(sendTo(editorHandle, ENGINE_EDITOR_DESTROY));
    editorHandle = 0;
    return true;
}

void ORLOWrapper::unloadEngine() noexcept {
    if (isLoaded()) {
        try {
            check(sendTo(std::exchange(engineInstance, 0), ENGINE_DESTROY_INSTANCE));
        } catch (...) {
            // From a destructor, this would end the host before any callback's boundary could stop it.
            // As there, one from an MSVC-built engine is not seen by a MinGW build.
            logError("ENGINE_DESTROY_INSTANCE raised an exception");
        }
    }
    engineModule.reset();
}

} // namespace trevik
