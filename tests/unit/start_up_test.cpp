#include "fixtures.h"

#include "engine/orlo_wrapper.h"

namespace {

const std::string caption = "Trevik Sound Works, Inc quillwave QRVA|";

class StartUp : public OnFakePlatform {
protected:
    bool start(const ProductInfo& product = g_productInfo) {
        wrapper.emplace(64150, 2132, 1024);
        return wrapper->init_internal(44100, 1024, &product);
    }

    void expectFailureReported(const std::string& errorText) {
        EXPECT_EQ(fake::logLines().back(), "E init_internal*" + errorText + "*");
        EXPECT_EQ(system.boxes.back(), caption + errorText);
    }

    std::optional<trevik::ORLOWrapper> wrapper;
};

const Texts handshake{
    "GET_DETAILS to=0 p1 i1=1",    "CREATE_INSTANCE to=0 p1 p2", "GET_INFO p1",
    "ADD_HOST_CALLBACK_RECORD p1", "GET_CURRENT_PRODUCT p1",     "SET_RATE_AND_BLOCK i1=44100 i2=1024",
};

TEST_F(StartUp, RunsTheHandshakeAndLogsWhatItLearns) {
    engine.details = std::string(128, 'd');
    ASSERT_TRUE(start());
    EXPECT_EQ(engine.takeCalls(), handshake);
    EXPECT_EQ(takeLog(), (Texts{
                             "I 0xba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad",
                             "I valid signature detected for C:\\Engine\\engine.dll",
                             "I Engine path:C:\\LOADED.DLL",
                             "I queried details: " + engine.details,
                             "I 3000000000,one,two",
                             "I ProductId:77(second - first) slots:8, url:where",
                         }));
    EXPECT_EQ(system.boxes, Texts{});

    EXPECT_EQ(engine.created.engineCode0, 0U);
    EXPECT_EQ(engine.created.engineCode1, 2U);
    EXPECT_EQ(engine.created.formatWord, 0x854FA96);
    EXPECT_NE(engine.created.moduleCookie, 0U);
    EXPECT_STREQ(engine.created.baseDir, "C:/Content");
    EXPECT_STREQ(engine.created.modulePath, "C:\\CLAP\\qrva.clap");
    EXPECT_EQ((std::vector{engine.infoVersion, engine.host.version, engine.productVersion}),
              std::vector(3, 1U));

    wrapper.reset();
    EXPECT_EQ(engine.takeCalls(), Texts{"DESTROY_INSTANCE"});
    EXPECT_EQ(system.trace.back(), "unload");
}

TEST_F(StartUp, OlderEngineKindHasItsOwnKeyAndExport) {
    ProductInfo older = g_productInfo;
    older.engineKind = 0;
    system.registry.erase(fake::enginePathValue);
    system.registry["Software\\Trevik Sound Works, Inc\\Orlo|path_x64"] = fake::stored(fake::enginePath);
    system.exportName = "orloOpcode";
    EXPECT_TRUE(start(older));
}

TEST_F(StartUp, GoesOnWithoutContentFolderDigestOrEngineInfo) {
    system.registry.erase(fake::baseDirValue);
    system.files[fake::enginePath].opens = false;
    engine.answers[ENGINE_GET_INFO] = -9;
    ASSERT_TRUE(start());
    EXPECT_EQ(system.boxes, Texts{caption + "Can't find install directory, please reinstall"});
    EXPECT_STREQ(engine.created.baseDir, "");
    const Texts log = takeLog();
    EXPECT_EQ(log.at(0), "I ");
    EXPECT_EQ(log.at(4), "E engine error:-9");
}

TEST_F(StartUp, OwnPathIsEmptyWhenItIsUnknownOrDoesNotFit) {
    const std::string longest(259, 'p');
    const std::pair<std::optional<std::string>, std::string> cases[] = {
        {longest, longest}, {longest + 'p', ""}, {std::nullopt, ""}};
    for (const auto& [path, expected] : cases) {
        system.ownPath = path;
        ASSERT_TRUE(start());
        EXPECT_EQ(engine.created.modulePath, expected);
    }
}

TEST_F(StartUp, AnUnusableFileIsReportedAndTheEngineIsNeverCalled) {
    const std::string& path = fake::enginePath;
    const struct {
        std::function<void()> spoil;
        std::string errorText;
        bool isLoaded = false;
    } cases[] = {
        {[&] { system.registry.erase(fake::enginePathValue); }, "The engine was not found: "},
        {[&] { system.files.erase(path); }, "The engine was not found: " + path},
        {[&] { system.files[path].isDirectory = true; }, "The engine was not found: " + path},
        {[&] { system.trust.result = 0x800B0004; }, "The engine at " + path + " is invalid"},
        {[&] { system.loadError = 3'221'225'781; }, "LoadLibraryExA(" + path + ") failed!, error=3221225781"},
        {[&] { system.holdError = 32; }, "LoadLibraryExA(" + path + ") failed!, error=32"},
        {[&] { system.finalPath.clear(); }, "LoadLibraryExA(" + path + ") failed!, error=161"},
        {[&] { system.exportName = "other"; }, "GetProcAddr failed for veluntaOpcode", true},
    };
    for (const auto& [spoil, errorText, isLoaded] : cases) {
        SCOPED_TRACE(errorText);
        startOver();
        spoil();
        EXPECT_FALSE(start());
        expectFailureReported(errorText);
        EXPECT_EQ(std::ranges::count(system.trace, "unload"), 0);
        wrapper.reset();
        EXPECT_EQ(std::ranges::count(system.trace, "unload"), isLoaded ? 1 : 0);
        EXPECT_EQ(engine.takeCalls(), Texts{});
    }
}

TEST_F(StartUp, AFailedEngineCallEndsTheHandshake) {
    const struct {
        std::int32_t request;
        std::ptrdiff_t callsMade;
        std::string prefix{};
    } cases[] = {
        {ENGINE_GET_DETAILS, 1},
        {ENGINE_CREATE_INSTANCE, 2},
        {ENGINE_ADD_HOST_CALLBACK_RECORD, 4},
        {ENGINE_GET_CURRENT_PRODUCT, 5, "ENGINE_GET_CURRENT_PRODUCT "},
        {ENGINE_SET_RATE_AND_BLOCK, 6},
    };
    for (const auto& [request, callsMade, prefix] : cases) {
        SCOPED_TRACE(request);
        startOver();
        engine.answers[request] = -3;
        EXPECT_FALSE(start());
        EXPECT_EQ(engine.takeCalls(), Texts(handshake.begin(), handshake.begin() + callsMade));
        EXPECT_EQ(takeLog().rbegin()[1], "E " + prefix + "engine error:-3");
        expectFailureReported("");
        wrapper.reset();
        EXPECT_EQ(engine.takeCalls(), callsMade > 1 ? Texts{"DESTROY_INSTANCE"} : Texts{});
    }
}

TEST_F(StartUp, AnInstanceWithoutAHandleIsAFailure) {
    engine.instanceHandle = 0;
    EXPECT_FALSE(start());
    EXPECT_EQ(takeLog().rbegin()[1], "E ENGINE_CREATE_INSTANCE gave no instance handle");
    expectFailureReported("");
    wrapper.reset();
    EXPECT_EQ(engine.takeCalls().size(), 2U);
}

TEST_F(StartUp, TheHeldFileIsTheOneThatIsVerifiedAndLoaded) {
    const std::string deep = "\\\\?\\C:\\" + std::string(260, 'd') + "\\e.dll";
    const struct {
        std::string finalPath;
        std::string verified;
        std::string loaderSuffix{};
    } cases[] = {
        {"\\\\?\\D:\\Real\\e.dll", "D:\\Real\\e.dll"},
        {"\\\\?\\D:\\v1.2\\engine", "D:\\v1.2\\engine", "."},
        {"\\\\?\\UNC\\server\\share\\e.dll", "\\\\server\\share\\e.dll"},
        {deep, deep},
        {"", "C:\\Current\\link", "."},
    };
    for (const auto& [finalPath, verified, loaderSuffix] : cases) {
        startOver();
        system.registry[fake::enginePathValue] = fake::stored("link");
        system.files["link"] = {};
        system.finalPath = finalPath;
        system.absolutePath = "C:\\Current\\link";
        ASSERT_TRUE(start());
        EXPECT_EQ(system.trace, (Texts{"hold link", "signer " + verified, "trust " + verified,
                                       "load " + verified + loaderSuffix, "release"}));
        EXPECT_EQ(takeLog().at(1), "I valid signature detected for link");
        wrapper.reset();
    }
}

TEST(LogSetUp, HappensOnTheFirstStartUpOnly) {
    inFreshProcess([] {
        for (int i = 0; i < 2; ++i) {
            EXPECT_TRUE(trevik::ORLOWrapper(64150, 2132, 1024).init_internal(44100, 1024, &g_productInfo));
        }
        EXPECT_EQ(std::ranges::count(fake::logLines(), "I queried details: fake"), 2);
    });
}

} // namespace
