#include "fixtures.h"

#include <cstring>

namespace {

class Params : public WithPlugin {
protected:
    bool getInfo(std::uint32_t index) {
        std::memset(&info, 0xFF, sizeof(info));
        return instance->params().get_info(plugin, index, &info);
    }

    clap_param_info_t info{};
};

TEST_F(Params, OnlyNamedAndExposedSlotsAreListedAndTheListThenStays) {
    engine.params.clear();
    EXPECT_EQ(instance->params().count(plugin), 0U);
    engine.params = {
        {0, {.flags = 1, .name = ""}},        {5, {.flags = 0xFC, .name = "hidden"}}, {6, {.flags = 3}},
        {1023, {.flags = 2, .name = "last"}}, {1024, {.flags = 1, .name = "beyond"}},
    };
    EXPECT_EQ(instance->params().count(plugin), 2U);
    engine.params[7] = {.flags = 1, .name = "late"};
    EXPECT_EQ(instance->params().count(plugin), 2U);
    EXPECT_EQ(engine.takeCalls().size(), 2 * 1024U);
    EXPECT_EQ(takeLog(), Texts(2, "I prepHostParams()"));

    ASSERT_TRUE(getInfo(1));
    EXPECT_EQ(info.id, 1023U);
    EXPECT_FALSE(getInfo(2));
    EXPECT_EQ(info.id, ~0U);
}

TEST_F(Params, AnInterruptedScanLeavesNoHalfList) {
    engine.during = [](std::int32_t, const EngineArguments& a) {
        if (a.i1 == 12) {
            throw 1;
        }
    };
    EXPECT_EQ(instance->params().count(plugin), 0U);
    engine.during = nullptr;
    EXPECT_EQ(instance->params().count(plugin), 2U);
}

TEST_F(Params, InfoFollowsTheEnginesDescription) {
    const struct {
        std::int32_t valueType;
        std::uint8_t engineFlags;
        float offValue;
        std::uint32_t flags;
        double defaultValue;
    } cases[] = {
        {0, 0x01, 0, 0x8020, 0.75},  {4, 0x11, 0, 0x8020, 0.75}, {5, 0x81, 0, 0x8420, 0.75},
        {1, 0x91, 0, 0x8C21, 0.75},  {2, 0x01, 0, 0x8021, 1},    {2, 0x01, 0.75F, 0x8021, 0},
        {3, 0x01, 0, 0x18021, 0.75},
    };
    for (const auto& row : cases) {
        engine.params[3] = {.valueType = row.valueType,
                            .flags = row.engineFlags,
                            .minValue = -2,
                            .maxValue = 5,
                            .defaultValue = 0.75F,
                            .name = "slot",
                            .offValue = row.offValue};
        ASSERT_TRUE(getInfo(0));
        EXPECT_EQ(info.flags, row.flags);
        EXPECT_EQ(info.cookie, &engine.params[3]);
        EXPECT_EQ((std::vector{info.min_value, info.max_value, info.default_value}),
                  (std::vector{-2.0, 5.0, row.defaultValue}));
    }

    engine.params[3].name = nullptr;
    EXPECT_TRUE(getInfo(0));
    EXPECT_STREQ(info.name, "");
    engine.answers[ENGINE_GET_PARAM_INFO] = 1;
    EXPECT_FALSE(getInfo(0));
    EXPECT_TRUE(info.id == 3 && info.max_value == 1 && info.flags == 0 && info.cookie == nullptr);
}

TEST_F(Params, NamesAreSplitForOneHostOnly) {
    const std::string longRest(300, 'r');
    const struct {
        std::string name, module, rest;
    } cases[] = {
        {"A:OP4 Level", "A:Operator 4", "Level"},
        {"B:Pch Algorithm", "B:Patch", "Algorithm"},
        {"L08 Pan", "FM:8", "Pan"},
        {"Main ", "Main", ""},
        {"Mainly so", "", "Mainly so"},
        {"Chorus " + longRest, "Chorus", longRest.substr(0, 255)},
    };
    for (const bool splits : {false, true}) {
        host.record.name = splits ? "Murmuron" : "murmuron";
        createPlugin();
        for (const auto& [name, module, rest] : cases) {
            engine.params[3].name = name.c_str();
            ASSERT_TRUE(getInfo(0));
            EXPECT_EQ(info.module, splits ? module : "");
            EXPECT_EQ(info.name, splits ? rest : name.substr(0, 255));
        }
    }
}

TEST_F(Params, ValueIsFalseWhenNothingWasRead) {
    engine.values[3] = 0.5F;
    EXPECT_EQ(instance->value(3), 0.5);
    EXPECT_FALSE(instance->value(1024));
    EXPECT_FALSE(instance->value(65536 + 3));
    engine.answers = {{ENGINE_GET_PARAM_INFO, 1}};
    EXPECT_EQ(instance->value(3), 0.5);
    engine.answers = {{ENGINE_GET_PARAM_VALUE, 1}};
    EXPECT_FALSE(instance->value(3));
}

TEST_F(Params, TextIsTrueOnlyWhenItWasWrittenAndIsNeverParsed) {
    engine.params[40] = {};
    EXPECT_EQ(instance->valueText(40, 0.25), "0.250000");
    EXPECT_FALSE(instance->valueText(41, 0.25));
    engine.params[40].displayKind = 13;
    EXPECT_FALSE(instance->valueText(40, 0.25));

    engine.takeCalls();
    double value = 0;
    EXPECT_FALSE(instance->params().text_to_value(plugin, 65536 + 3, "1", &value));
    EXPECT_EQ(engine.takeCalls(), Texts{"GET_PARAM_INFO p1 i1=3"});
}

} // namespace
