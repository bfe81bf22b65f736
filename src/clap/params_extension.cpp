/*
 * Connects the host's parameter calls with the engine's slots. The host lists parameters by index,
 * a position in `exposedParams`, which the first such call fills. Reading a value or making its
 * text goes by id instead, and the id is the engine slot itself. Values are read through the
 * wrapper, while descriptions come from describeSlot() and are turned into the host's flags, range
 * and names.
 */
#include "clap/callback.h"
#include "clap/extensions.h"
#include "clap/my_plug.h"
#include "clap/value_text.h"
#include "support/log.h"
#include "support/text.h"

#include <array>
#include <string_view>
#include <utility>

constinit const clap_plugin_params_t paramsExtension{
    .count = callback<&my_plug_t::countParams>,
    .get_info = callback<&my_plug_t::getParamInfo>,
    .get_value = callback<&my_plug_t::getParamValue>,
    .value_to_text = callback<&my_plug_t::paramValueToText>,
    .text_to_value = callback<&my_plug_t::paramTextToValue>,
    .flush = callback<&my_plug_t::flushParams>,
};

namespace {

struct ModulePrefix {
    std::string_view prefix;
    std::string_view module;
};

// Each prefix ends in its only blank, so at most one matches a name.
consteval auto buildModulePrefixMap() {
    return std::to_array<ModulePrefix>({
        {"A:LFO ", "A:LFO"},        {"A:OP1 ", "A:Operator 1"},
        {"A:OP2 ", "A:Operator 2"}, {"A:OP3 ", "A:Operator 3"},
        {"A:OP4 ", "A:Operator 4"}, {"A:PEG ", "A:PEG"},
        {"A:Pch ", "A:Patch"},      {"Arp ", "Arp"},
        {"B:LFO ", "B:LFO"},        {"B:OP1 ", "B:Operator 1"},
        {"B:OP2 ", "B:Operator 2"}, {"B:OP3 ", "B:Operator 3"},
        {"B:OP4 ", "B:Operator 4"}, {"B:PEG ", "B:PEG"},
        {"B:Pch ", "B:Patch"},      {"Chorus ", "Chorus"},
        {"L01 ", "FM:1"},           {"L02 ", "FM:2"},
        {"L03 ", "FM:3"},           {"L04 ", "FM:4"},
        {"L05 ", "FM:5"},           {"L06 ", "FM:6"},
        {"L07 ", "FM:7"},           {"L08 ", "FM:8"},
        {"Main ", "Main"},
    });
}

constexpr auto modulePrefixMap = buildModulePrefixMap();

// Takes a known prefix off the name and gives the module that it stands for.
std::string_view splitOffModule(std::string_view& name) noexcept {
    for (const auto& [prefix, module] : modulePrefixMap) {
        if (name.starts_with(prefix)) {
            // The prefix includes its blank, so the rest starts cleanly: "A:OP1 Level" gives the
            // module "A:Operator 1" and leaves "Level".
            name.remove_prefix(prefix.size());
            return module;
        }
    }
    // Without a known prefix the name stays whole and the module is empty.
    return {};
}

clap_param_info_flags flagsForHost(const EngineParamInfo& info) noexcept {
    clap_param_info_flags flags = CLAP_PARAM_IS_AUTOMATABLE | CLAP_PARAM_REQUIRES_PROCESS;
    if ((info.flags & ENGINE_PARAM_MODULATABLE) != 0) {
        flags |= CLAP_PARAM_IS_MODULATABLE;
        // Per-note modulation only refines modulation: a slot that has the per-note flag alone
        // gets neither flag.
        if ((info.flags & ENGINE_PARAM_PER_NOTE) != 0) {
            flags |= CLAP_PARAM_IS_MODULATABLE_PER_NOTE_ID;
        }
    }
    if (info.valueType == ENGINE_VALUE_STEPPED || info.valueType == ENGINE_VALUE_TOGGLE) {
        flags |= CLAP_PARAM_IS_STEPPED;
    } else if (info.valueType == ENGINE_VALUE_LIST) {
        // CLAP requires the stepped flag wherever the enum flag is set.
        flags |= CLAP_PARAM_IS_STEPPED | CLAP_PARAM_IS_ENUM;
    }
    return flags;
}

} // namespace

// Once it has found a slot, the list never changes: the host's indices stay valid.
void my_plug_t::prepHostParams() {
    // An empty list counts as not yet built, so a scan that found nothing is repeated at the next
    // call.
    if (!exposedParams.empty()) {
        return;
    }
    logInfo("prepHostParams()");
    // Gathered apart, so that an exception cannot leave half a list for good.
    std::vector<std::int32_t> found;
    for (std::uint32_t slot = 0; slot < paramSlotCount; ++slot) {
        const EngineParamInfo* info = describeSlot(slot);
        // Skipped slots make index and id differ: if only slots 0, 3 and 4 pass, index 1 stands
        // for id 3.
        if (info != nullptr && info->name != nullptr && (info->flags & ENGINE_PARAM_EXPOSED) != 0) {
            found.push_back(static_cast<std::int32_t>(slot));
        }
    }
    exposedParams = std::move(found);
}

std::uint32_t my_plug_t::countParams() {
    prepHostParams();
    return static_cast<std::uint32_t>(exposedParams.size());
}

bool my_plug_t::getParamInfo(std::uint32_t index, clap_param_info_t* out) {
    // countParams() also builds the list when needed, so the host may ask for a description before
    // it asks for the count.
    if (index >= countParams()) {
        return false;
    }
    *out = {};
    out->id = static_cast<clap_id>(exposedParams[index]);
    out->max_value = 1.0;
    const EngineParamInfo* info = describeSlot(out->id);
    if (info == nullptr) {
        return false;
    }
    out->flags = flagsForHost(*info);
    // A borrowed pointer to the engine's description, not a copy. CLAP's field is a plain void*,
    // hence the cast.
    out->cookie = const_cast<EngineParamInfo*>(info);
    out->min_value = info->minValue;
    out->max_value = info->maxValue;
    out->default_value = valueForHost(info, info->defaultValue);

    std::string_view name = info->name != nullptr ? info->name : "";
    if (splitParamNames) {
        // splitOffModule() shortens `name` itself, so this has to come before the name is copied.
        // Without the split, the host gets the full name and an empty module.
        copyText(out->module, splitOffModule(name));
    }
    copyText(out->name, name);
    return true;
}

bool my_plug_t::getParamValue(clap_id id, double* out) {
    // Stays false without a wrapper or for an id beyond the slots; `*out` is then 0.
    bool wasRead = false;
    *out = wrapper && id < paramSlotCount ? wrapper->getParamValue(id, &wasRead) : 0.0;
    return wasRead;
}

bool my_plug_t::paramValueToText(clap_id id, double value, char* buffer, std::uint32_t capacity) {
    const EngineParamInfo* info = describeSlot(id);
    return info != nullptr && formatParamValue(*info, buffer, static_cast<float>(value), capacity);
}

// No text is converted. The engine is asked all the same: it sees a query for every call about a slot.
bool my_plug_t::paramTextToValue(clap_id id, const char* /*text*/, double* /*out*/) {
    describeSlot(id);
    return false;
}

void my_plug_t::flushParams(const clap_input_events_t* in, const clap_output_events_t* out) {
    translateEvents(in, 0);
    flushOutEvents(out, true);
}
