#include "fixtures.h"

#include "engine/orlo_wrapper.h"

namespace {

class Bridge : public OnFakePlatform {
protected:
    Bridge() {
        EXPECT_TRUE(wrapper.init_internal(44100, 1024, &g_productInfo));
        engine.takeCalls();
        takeLog();
    }

    trevik::ORLOWrapper wrapper{64150, 2132, 1024};
    EngineProcessRecord record;
    int window = 0;
};

TEST_F(Bridge, WithoutAnInstanceSendsNothing) {
    trevik::ORLOWrapper idle(64150, 2132, 1024);
    idle.opcodeEntry = fake::engineOpcode;
    EngineStateChunk bytes = nullptr;
    idle.process(&record);
    idle.refreshValueCache();
    EXPECT_FALSE(idle.start(48000, 64));
    EXPECT_EQ(idle.getParamValue(0), 0);
    EXPECT_EQ(idle.getParamInfo(0), nullptr);
    EXPECT_EQ(idle.getState(&bytes), 0);
    EXPECT_FALSE(idle.loadPreset(true, "com.a/b", nullptr));
    EXPECT_FALSE(idle.createEditor() || idle.openEditor(&window) || idle.closeEditor());
    EXPECT_EQ(engine.takeCalls(), Texts{});
}

TEST_F(Bridge, StartIsDecidedByItsSecondCall) {
    engine.answers[ENGINE_SET_RATE_AND_BLOCK] = 5;
    EXPECT_TRUE(wrapper.start(48000, 64));
    EXPECT_EQ(engine.takeCalls(), (Texts{"SET_RATE_AND_BLOCK i1=48000 i2=64", "START_PROCESSING"}));
    engine.answers = {{ENGINE_START_PROCESSING, 6}};
    EXPECT_FALSE(wrapper.start(48000, 64));
    EXPECT_EQ(takeLog(), Texts{"E engine error:5"});
}

TEST_F(Bridge, RefreshReadsEverySlotDespiteFailures) {
    engine.answers[ENGINE_GET_PARAM_VALUE] = -1;
    wrapper.refreshValueCache();
    const Texts calls = engine.takeCalls();
    ASSERT_EQ(calls.size(), 1024U);
    EXPECT_EQ(calls.front(), "GET_PARAM_VALUE p1");
    EXPECT_EQ(calls.back(), "GET_PARAM_VALUE p1 i1=1023");
    EXPECT_EQ(takeLog(), Texts(1024, "E engine error:-1"));
}

TEST_F(Bridge, ParamIndexIsItsLow16Bits) {
    engine.values[3] = 0.75F;
    EXPECT_EQ(wrapper.getParamValue(1024), 0);
    EXPECT_EQ(wrapper.getParamValue(65536 + 3), 0.75F);
    EXPECT_EQ(engine.takeCalls(), (Texts{"GET_PARAM_VALUE p1 i1=3", "GET_PARAM_INFO p1 i1=3"}));
}

TEST_F(Bridge, ToggleReadsAsOffOnlyAtItsOffValue) {
    engine.params[3] = {.valueType = 2, .offValue = 0.25F};
    for (const auto& [value, expected] : {std::pair{0.25F, 0.0F}, {0.0F, 1.0F}, {notANumber, 1.0F}}) {
        engine.values[3] = value;
        EXPECT_EQ(wrapper.getParamValue(3), expected);
    }
    engine.values.clear();
    engine.answers = {{ENGINE_GET_PARAM_VALUE, 1}, {ENGINE_GET_PARAM_INFO, 2}};
    EXPECT_EQ(wrapper.getParamValue(3), 0);
    EXPECT_EQ(takeLog(), (Texts{"E engine error:1", "E engine error:2"}));
}

TEST_F(Bridge, StateNeedsBytesASizeAndSuccess) {
    const struct {
        const char* bytes;
        std::int32_t size;
        std::int32_t answer;
        std::int64_t expected;
    } cases[] = {{"abc", 3, 0, 3}, {"abc", 3, -1, 0}, {"abc", -3, 0, 0}, {nullptr, 3, 0, 0}};
    for (const auto& row : cases) {
        engine.stateBytes = row.bytes;
        engine.stateSize = row.size;
        engine.answers[ENGINE_GET_STATE] = row.answer;
        EngineStateChunk bytes = nullptr;
        EXPECT_EQ(wrapper.getState(&bytes), row.expected);
    }
    EXPECT_EQ(takeLog(), Texts{});
}

TEST_F(Bridge, PresetIsNamedByItsFileOrItsLoadKey) {
    const std::string longBundle = "com." + std::string(200, 'b');
    const struct {
        bool isFile;
        std::string text;
        std::string expected;
    } cases[] = {
        {true, "12/com.x.y/Pads/Warm.ext", "77|com.x.y|Pads/Warm"},
        {false, "12/com.x.y/Pads/Warm.ext", "12|com.x.y|Pads/Warm.ext"},
        {false, "x12/com.x.y/Warm", "0|com.x.y|Warm"},
        {false, longBundle + '/' + std::string(600, 'n'),
         "0|" + longBundle.substr(0, 127) + '|' + std::string(511, 'n')},
    };
    for (const auto& [isFile, text, expected] : cases) {
        EXPECT_TRUE(
            wrapper.loadPreset(isFile, isFile ? text.c_str() : nullptr, isFile ? nullptr : text.c_str()));
        EXPECT_EQ(std::to_string(engine.preset.productId) + '|' + engine.presetLoad.bundleId + '|' +
                      engine.preset.presetPath,
                  expected);
    }
    EXPECT_EQ(engine.presetLoad.version, 1U);
    EXPECT_EQ(engine.preset.version, 1U);

    engine.takeCalls();
    for (const char* unusable : {static_cast<const char*>(nullptr), "", "1/org.x/Warm", "1/com.x"}) {
        EXPECT_FALSE(wrapper.loadPreset(true, unusable, "com.x/y") ||
                     wrapper.loadPreset(false, "com.x/y", unusable));
    }
    engine.answers[ENGINE_LOAD_PRESET] = 1;
    EXPECT_FALSE(wrapper.loadPreset(true, "com.x/y", nullptr));
    EXPECT_EQ(engine.takeCalls(), Texts{"LOAD_PRESET p1"});
    EXPECT_EQ(takeLog(), Texts{});
}

TEST_F(Bridge, EditorIsCreatedOnceAndForgottenWhenClosed) {
    engine.during = [&](std::int32_t request, const EngineArguments& a) {
        if (request == ENGINE_EDITOR_OPEN || request == ENGINE_EDITOR_CLOSE) {
            EXPECT_EQ(reinterpret_cast<EngineHandle>(a.p1), engine.editorHandle);
        } else if (request == ENGINE_EDITOR_SET_PARENT) {
            EXPECT_EQ(a.p1, &window);
        }
    };
    EXPECT_FALSE(wrapper.closeEditor());
    EXPECT_TRUE(wrapper.openEditor(&window) && wrapper.openEditor(&window));
    EXPECT_EQ(engine.productFile, "C:/Content/Product.xml");
    EXPECT_TRUE(wrapper.closeEditor());
    EXPECT_FALSE(wrapper.closeEditor());
    EXPECT_EQ(engine.takeCalls(), (Texts{"EDITOR_CREATE to=0 p1 p2 v=1", "EDITOR_SET_PARENT to=2 p1 i3=8",
                                         "EDITOR_OPEN p1", "EDITOR_SET_PARENT to=2 p1 i3=8", "EDITOR_OPEN p1",
                                         "EDITOR_CLOSE p1", "EDITOR_DESTROY to=2"}));
}

TEST_F(Bridge, EditorExistsByItsHandleAndOpensByTheEnginesAnswer) {
    engine.editorHandle = 0;
    EXPECT_FALSE(wrapper.openEditor(&window));
    EXPECT_EQ(engine.takeCalls().size(), 1U);

    engine.editorHandle = 2;
    engine.answers = {{ENGINE_EDITOR_CREATE, 1},
                      {ENGINE_EDITOR_SET_PARENT, 2},
                      {ENGINE_EDITOR_CLOSE, 3},
                      {ENGINE_EDITOR_DESTROY, 4}};
    EXPECT_TRUE(wrapper.openEditor(&window));
    EXPECT_TRUE(wrapper.closeEditor());
    EXPECT_EQ(wrapper.editorHandle, 0);
    engine.answers = {{ENGINE_EDITOR_OPEN, 5}};
    EXPECT_FALSE(wrapper.openEditor(&window));
    EXPECT_EQ(takeLog(),
              (Texts{"E engine error:1", "E engine error:2", "E engine error:3", "E engine error:4"}));
}

} // namespace
