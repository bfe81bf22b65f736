#include "fixtures.h"

#include <iomanip>

namespace {

class Log : public OnFakePlatform {
protected:
    Log() { fake::reset(); }

    static void open(const ProductInfo& product = g_productInfo) { setUpLogFile(&product, clapFormatCode); }
    std::string& content() { return system.files[fake::logPath].bytes; }
};

TEST_F(Log, HasItsHeaderLinesFooterAndEndMarker) {
    open();
    std::ostringstream address;
    address << std::hex << std::uppercase << std::setfill('0') << std::setw(16)
            << reinterpret_cast<std::uintptr_t>(g_pluginStream.load());
    logError("engine error:", -3);

    const std::string prefix = ":0x 310:  96:4000000000:";
    const std::string rule = "I" + prefix + std::string(79, '-') + "\r\n";
    std::string expected = "I" + prefix + "g_pluginStream:" + address.str() + "\r\n";
    expected +=
        "I" + prefix + fake::logPath + " opened on: Sat Jan  3 14_03_07 2026 BUILD:Mmm dd yyyy\r\n" + rule;
    expected += "E" + prefix + "engine error:-3\r\n";
    content().replace(content().find("BUILD:") + 6, 11, "Mmm dd yyyy");
    EXPECT_EQ(content(), expected) << "each line is flushed at once";

    g_consoleLogger.reset();
    logInfo("too late");
    EXPECT_EQ(content(),
              expected + rule + "I" + prefix + fake::logPath + " closed on: Sat Jan  3 14:03:07 2026\r\n@");
    EXPECT_TRUE(system.files["C:\\AppData\\Trevik Sound Works, Inc"].isDirectory);
    EXPECT_TRUE(system.files[fake::logFolder].isDirectory);
}

TEST_F(Log, PrefixFollowsTheProcessorAndTheThread) {
    open();
    content().clear();
    system.tick = 5;
    system.ebx = 0xAB0C'FFFF;
    system.threadId = 12345;
    logInfo("x64");
    system.architecture = platform::Architecture::Arm64x;
    logInfo("arm");
    EXPECT_EQ(content(), "I:0xab0c:12345:5:x64\r\nI:0x  2a:12345:5:arm\r\n");
}

TEST_F(Log, OnlyAReadableLogWithoutTheEndMarkerIsCopied) {
    const std::string copy = fake::logPath + "_Sat Jan  3 14_03_07 2026.log";
    const std::pair<fake::File, bool> cases[] = {
        {{.bytes = "@ crashed\r\n"}, true},
        {{.bytes = "shrunk@", .readableBytes = 2}, true},
        {{.bytes = "clean\r\n@"}, false},
        {{}, false},
        {{.bytes = "locked\r\n", .opens = false}, false},
    };
    for (const auto& [previous, isCopied] : cases) {
        fake::reset();
        system.files[fake::logPath] = previous;
        open();
        EXPECT_EQ(system.files[copy].bytes, isCopied ? previous.bytes : "") << previous.bytes;
        EXPECT_EQ(content().starts_with("I:0x"), previous.opens);
    }
}

TEST_F(Log, IsNamedAfterTheHost) {
    const struct {
        std::string hostPath;
        std::uint8_t multi[2];
        std::string name;
    } cases[] = {
        {"C:\\a.b\\My.Host.exe", {0, 0}, "My.Host"},
        {"C:\\a.b\\plain", {1, 0}, "plain"},
        {"bare.exe", {1, 2}, "bare_Multi"},
        {"", {0, 1}, ""},
    };
    for (const auto& [hostPath, multi, name] : cases) {
        ProductInfo product = g_productInfo;
        std::ranges::copy(multi, product.multiFlags);
        system.hostPath = hostPath;
        open(product);
        EXPECT_TRUE(system.files.contains(fake::logFolder + "\\quillwave QRVA_CLAP_" + name + ".log"))
            << hostPath;
    }
}

TEST_F(Log, GoesToTheDriveRootWithoutAnApplicationDataFolder) {
    system.appData.reset();
    open();
    EXPECT_TRUE(system.files.contains("\\quillwave QRVA_CLAP_host.log"));
}

TEST_F(Log, DropsEverythingAfterAFailedOpenOrWrite) {
    for (bool fake::File::* ability : {&fake::File::opens, &fake::File::takesWrites}) {
        fake::reset();
        system.files[fake::logPath].*ability = false;
        open();
        EXPECT_NE(g_pluginStream, nullptr);
        system.files[fake::logPath].*ability = true;
        logInfo("dropped");
        g_consoleLogger.reset();
        EXPECT_EQ(content(), "");
    }
}

} // namespace
