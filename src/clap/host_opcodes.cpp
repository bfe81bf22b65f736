#include "clap/my_plug.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory_resource>
#include <string>
#include <string_view>

std::int32_t hostOpcodeTrampoline(std::int32_t id, void* p1, void* p2, std::int32_t i1, std::int32_t i2,
                                  std::int32_t i3, float f, void* context) noexcept {
    if (context == nullptr) {
        return HOST_RESULT_UNKNOWN;
    }
    try {
        return static_cast<my_plug_t*>(context)->onHostOpcode(id, p1, p2, i1, i2, i3, f);
    } catch (...) {
        // The only answer that the engine knows for "not done".
        return HOST_RESULT_UNKNOWN;
    }
}

std::int32_t my_plug_t::onHostOpcode(std::int32_t id, void* p1, void* p2, std::int32_t i1, std::int32_t i2,
                                     std::int32_t i3, float f) {
    switch (id) {
    case HOST_LOG_MESSAGE:
        forwardLogMessage(static_cast<const char*>(p1), static_cast<const char*>(p2), i1);
        break;
    case HOST_PRESET_LOADED:
        if (hostPresetLoad != nullptr) {
            hostPresetLoad->loaded(host, static_cast<std::uint32_t>(i1), static_cast<const char*>(p1),
                                   static_cast<const char*>(p2));
        }
        break;
    case HOST_STATE_CHANGED:
        onStateChanged();
        break;
    case HOST_PARAM_CHANGED:
        // A silent edit is none of the host's business, and leaves an open gesture open.
        if (i1 == 0 && i3 != 1) {
            onParamEdit(i2, valueForHost(static_cast<const EngineParamInfo*>(p1), f));
        }
        break;
    case HOST_ID_2004:
    case HOST_ID_2005:
        break;
    case HOST_GUI_RESIZE:
        if (hostGui != nullptr) {
            hostGui->request_resize(host, static_cast<std::uint32_t>(i1), static_cast<std::uint32_t>(i2));
        }
        break;
    case HOST_PARAM_GESTURE_BEGIN: {
        const ScopedLock lock(outQueueMutex);
        switchGestureTo(i2);
        break;
    }
    case HOST_PARAM_GESTURE_END: {
        const ScopedLock lock(outQueueMutex);
        if (openGesture == i2) {
            switchGestureTo(noGesture);
        }
        break;
    }
    case HOST_VOICE_COUNT_CHANGED:
        voiceCount = static_cast<std::uint32_t>(std::max(i2, 0));
        if (hostVoiceInfo != nullptr) {
            hostVoiceInfo->changed(host);
        }
        break;
    default:
        return HOST_RESULT_UNKNOWN;
    }
    return HOST_RESULT_OK;
}

void my_plug_t::forwardLogMessage(const char* title, const char* content, std::int32_t severity) const {
    static constexpr std::array severities{CLAP_LOG_INFO, CLAP_LOG_WARNING, CLAP_LOG_ERROR};
    const auto level = static_cast<std::size_t>(severity);
    if (hostLog == nullptr || hostLog->log == nullptr || level >= severities.size()) {
        return;
    }
    const std::string_view first = title != nullptr ? title : "";
    const std::string_view blank = title != nullptr && content != nullptr ? " " : "";
    const std::string_view second = content != nullptr ? content : "";

    // The engine may log from inside a block, so a message of usual length is put together on the stack.
    std::array<std::byte, 2048> room;
    std::pmr::monotonic_buffer_resource memory(room.data(), room.size(), std::pmr::new_delete_resource());
    std::pmr::string text(&memory);
    text.reserve(first.size() + blank.size() + second.size());
    text.append(first).append(blank).append(second);
    hostLog->log(host, severities[level], text.c_str());
}

void my_plug_t::onStateChanged() {
    if (hostState != nullptr) {
        hostState->mark_dirty(host);
    }
    // The engine may raise this inside a block, which should not wait for a lock that it does not need.
    if (openGesture != noGesture) {
        const ScopedLock lock(outQueueMutex);
        switchGestureTo(noGesture);
    }
    if (hostParams != nullptr) {
        // In this order, a deactivate that runs meanwhile either finds the request or is seen here.
        rescanPending = true;
        if (!active) {
            sendPendingRescan();
        }
    }
}

// Every edit closes its gesture. One lock spans it, so that edits from two threads do not interleave.
void my_plug_t::onParamEdit(std::int32_t paramIndex, float value) {
    const ScopedLock lock(outQueueMutex);
    switchGestureTo(paramIndex);
    queueForHost(CLAP_EVENT_PARAM_VALUE, paramIndex, value);
    switchGestureTo(noGesture);
}

void my_plug_t::switchGestureTo(std::int32_t paramIndex) {
    const std::int32_t open = openGesture;
    if (open == paramIndex) {
        return;
    }
    // A gesture begins only with room for all that can follow, so a lack of memory never leaves one open.
    if (paramIndex != noGesture && outQueue.capacity() - outQueue.size() < mostEventsOfAnEdit) {
        outQueue.reserve(2 * outQueue.capacity());
    }
    if (open != noGesture) {
        endGesture(open);
    }
    if (paramIndex != noGesture) {
        beginGesture(paramIndex);
    }
}

void my_plug_t::beginGesture(std::int32_t paramIndex) {
    openGesture = paramIndex;
    queueForHost(CLAP_EVENT_PARAM_GESTURE_BEGIN, paramIndex, 0);
}

void my_plug_t::endGesture(std::int32_t paramIndex) {
    openGesture = noGesture;
    queueForHost(CLAP_EVENT_PARAM_GESTURE_END, paramIndex, 0);
}

void my_plug_t::queueForHost(std::uint32_t type, std::int32_t paramIndex, float value) {
    outQueue.push_back({.type = type, .paramIndex = static_cast<std::uint32_t>(paramIndex), .value = value});
    if (hostParams != nullptr) {
        hostParams->request_flush(host);
    }
}
