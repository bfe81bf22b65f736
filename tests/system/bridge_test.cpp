// The bridge on the real platform layer, with nothing faked.

#include "installed.h"

#include "engine/engine_file.h"
#include "engine/orlo_wrapper.h"
#include "host/imports.h"
#include "host/installer.h"
#include "platform/system.h"
#include "platform/trust.h"
#include "support/console_logger.h"
#include "support/mutex.h"
#include "support/once.h"
#include "support/sha256.h"

#include <wintrust.h>

#include <atomic>
#include <regex>

namespace {

// The start of a recorded box, which is its caption, '|' and its text.
const std::string caption = "Trevik Sound Works, Inc quillwave QRVA|";

// Opens the log before each test, while the wrapper waits for start(), so that a test can first
// spoil the engine or the registry.
class RealBridge : public Installed {
protected:
    RealBridge() {
        setUpLogFile(&g_productInfo, clapFormatCode);
        // Called for its side effect: the mark is a variable of the process, so one left by an
        // earlier test would count against this one.
        hasTripped();
    }

    bool start() {
        // emplace destroys an earlier wrapper first, so a test may call this repeatedly.
        wrapper.emplace(clapFormatCode, 2132, 1024);
        return wrapper->init_internal(44100, 1024, &g_productInfo);
    }

    void changeOneByte() const {
        std::string bytes = readFile(enginePath);
        // Turns the 'M' into 'L', which keeps the file's size but breaks its signature. If the
        // text is missing, find gives npos and at() throws, so the test cannot go on with an
        // unchanged file.
        bytes.at(bytes.find("Main Level")) ^= 1;
        writeFile(enginePath, bytes);
    }

    // Whether code of a test engine has run since the last time.
    static bool hasTripped() {
        // Without a buffer the call returns the size needed, NUL included, so 0 means that the
        // variable does not exist. Setting it to null then deletes it.
        const bool tripped = GetEnvironmentVariableW(L"QRVA_TRIPWIRE", nullptr, 0) != 0;
        SetEnvironmentVariableW(L"QRVA_TRIPWIRE", nullptr);
        return tripped;
    }

    // The log's lines, each with its prefix checked and cut down to the level.
    Texts logLines() const {
        const std::string thread = std::to_string(GetCurrentThreadId());
        // The tick has four places padded with spaces, with no leading zero, and the thread id is
        // padded to at least four: 96 becomes "  96". The min keeps the subtraction from wrapping
        // for longer ids. "E:0x  1f:  96:123:text" becomes "E text", while a line with another
        // prefix stays whole and fails the comparison.
        const std::regex prefix(
            "([IE]):0x(?!0)[ 0-9a-f]{4}:" + std::string(4 - std::min<std::size_t>(4, thread.size()), ' ') +
            thread + ":[0-9]+:");
        Texts lines = splitString(readFile(logPath), "\r\n");
        for (std::string& line : lines) {
            line = std::regex_replace(line, prefix, "$1 ");
        }
        return lines;
    }

    std::optional<trevik::ORLOWrapper> wrapper;
};

TEST_F(RealBridge, DrivesEachOperationOfTheStandIn) {
    ASSERT_TRUE(start());
    ASSERT_TRUE(wrapper->start(48000, 64));

    const auto events = std::make_unique<EngineEventList>();
    events->events[events->count++] = {.eventType = ENGINE_EVENT_NOTE_ON, .keyOrId = 69, .eventValue = 1};
    float left[64]{};
    float right[64]{};
    float* outputs[] = {left, right};
    TransportTiming timing;
    EngineProcessRecord block{.events = events.get(), .outputs = outputs, .timing = &timing, .frames = 64};
    wrapper->process(&block);
    // Key 69 is 440 Hz in standard tuning, so at 48 kHz sample 20 is about 0.18 of a period in,
    // where a sine that starts at zero is well up.
    EXPECT_GT(left[20], 0.1F);

    EXPECT_EQ(wrapper->getParamValue(160), 0.5F);
    const std::string preset =
        wrapper->baseDir + "/Presets/com.Trevik.Velunta.quillwave QRVA/Bass/Deep.veluntax";
    EXPECT_TRUE(wrapper->loadPreset(true, preset.c_str(), nullptr));
    wrapper->refreshValueCache();
    EXPECT_EQ(wrapper->getParamValue(160), 0.8F);
    EXPECT_TRUE(
        wrapper->loadPreset(false, nullptr, "4242/com.Trevik.Velunta.quillwave QRVA/Vol.2/Glass.veluntax"));
    EXPECT_EQ(wrapper->getParamValue(170), 2);
    EngineStateChunk bytes = nullptr;
    EXPECT_GT(wrapper->getState(&bytes), 0);

    const HostWindow window;
    EXPECT_TRUE(wrapper->openEditor(window.handle));
    EXPECT_NE(window.child(), nullptr);
    EXPECT_TRUE(wrapper->closeEditor());
    EXPECT_NE(GetModuleHandleW(enginePath.c_str()), nullptr);
    // Destroyed before the log is read, so that errors from the shutdown are found too.
    wrapper.reset();
    EXPECT_EQ(readFile(logPath).find("E:0x"), std::string::npos);
}

TEST_F(RealBridge, OwnPathSurvivesAStaleLastError) {
    wchar_t program[MAX_PATH]{};
    GetModuleFileNameW(nullptr, program, MAX_PATH);
    // Wine clears the last error in this call. Windows need not.
    static const auto real = reinterpret_cast<decltype(&GetModuleFileNameW)>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32"), "GetModuleFileNameW")));
    // The replacement gives the right path but leaves an error code behind. It may not capture
    // anything, as it must convert to a plain function pointer, which is why real is static.
    devkit::replaceImport(
        GetModuleHandleW(nullptr), "GetModuleFileNameW", +[](HMODULE module, wchar_t* path, DWORD size) {
            const DWORD length = real(module, path, size);
            SetLastError(ERROR_ACCESS_DENIED);
            return length;
        });
    EXPECT_TRUE(start());
    devkit::replaceImport(GetModuleHandleW(nullptr), "GetModuleFileNameW", real);
    // The path must be right although the last error said "access denied": the error code means
    // nothing after a call that succeeded.
    EXPECT_EQ(wrapper->modulePath, utf8(program));
}

TEST_F(RealBridge, LogHasItsExactFormat) {
    ASSERT_TRUE(start());
    // Closes the log, which writes the lines that the last patterns expect.
    g_consoleLogger.reset();

    const std::string engine = readFile(enginePath);
    const auto literal = [](const std::string& text) {
        return std::regex_replace(text, std::regex(R"([\\.()])"), R"(\$&)");
    };
    const std::string date = "[A-Z][a-z]{2} [ 123][0-9] ";
    const std::string day = "(Sun|Mon|Tue|Wed|Thu|Fri|Sat) " + date;
    // The patterns cover the log from its first line to the closing mark. The time has underscores
    // in the opening line and colons in the closing one, and a day below 10 is padded with a
    // space.
    const Texts patterns{
        "I g_pluginStream:[0-9A-F]{16}",
        "I " + literal(utf8(logPath)) + " opened on: " + day + R"(\d\d_\d\d_\d\d \d{4} BUILD:)" + date +
            R"(\d{4})",
        "I -{79}",
        "I " + sha256Hex(engine.data(), engine.size()),
        "I valid signature detected for " + literal(utf8(enginePath)),
        R"(I Engine path:C:\\Telecom\.Inc.*\\engine\.dll)",
        "I queried details: stand-in engine for development",
        "I 1,stand-in,sine voices",
        literal("I ProductId:4242(devkit - stand-in) slots:1024, url:"),
        "I -{79}",
        "I " + literal(utf8(logPath)) + " closed on: " + day + R"(\d\d:\d\d:\d\d \d{4})",
        "@",
    };
    const Texts lines = logLines();
    // Stops the test on a mismatch, as the loop uses one index for both lists.
    ASSERT_EQ(lines.size(), patterns.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_TRUE(std::regex_match(lines[i], std::regex(patterns[i]))) << lines[i];
    }
}

TEST_F(RealBridge, OnlyAnUncleanLogIsCopied) {
    const auto copies = [this] {
        Texts contents;
        for (const auto& file : fs::directory_iterator(logPath.parent_path())) {
            // Copies lie beside the log, and their names are its name, '_' and more.
            if (file.path().native().starts_with(logPath.native() + L'_')) {
                contents.push_back(readFile(file));
            }
        }
        return contents;
    };
    // The log must be closed first, as Windows does not readily remove a file that is open. Two
    // folder levels go, so the set-up has to create both again.
    g_consoleLogger.reset();
    fs::remove_all(logPath.parent_path().parent_path());
    setUpLogFile(&g_productInfo, clapFormatCode);
    setUpLogFile(&g_productInfo, clapFormatCode);
    EXPECT_EQ(copies(), Texts{});

    g_consoleLogger.reset();
    // Stands for a log whose writer ended early: it has no closing lines, so the next set-up must
    // keep its exact bytes in a copy.
    writeFile(logPath, "cut short\r\n");
    setUpLogFile(&g_productInfo, clapFormatCode);
    EXPECT_EQ(copies(), Texts{"cut short\r\n"});
}

TEST_F(RealBridge, ABadEngineIsRefusedAndNoneOfItsCodeRuns) {
    const std::string path = utf8(enginePath);
    const std::string invalid = "The engine at " + path + " is invalid";

    // Each case names the engine to place, what to do to it then, and the messages to expect. Both
    // masked numbers are the Windows code XORed with 0x5A17C3E9: 0x800B0100 gives 0xDA1CC2E9, and
    // 0x80096010 gives 0xDA1EA3F9.
    const struct {
        std::string engine;
        std::function<void()> spoil;
        std::string checkMessage;
        std::string errorText;
    } cases[] = {
        // TRUST_E_NOSIGNATURE and TRUST_E_BAD_DIGEST, masked.
        {"qrva_tripwire_unsigned", [] {}, "signature error 0xDA1CC2E9", invalid},
        {"qrva_tripwire", [this] { changeOneByte(); }, "signature error 0xDA1EA3F9", invalid},
        {"qrva_other_serial", [] {}, "signature error 3", invalid},
        {"qrva_short_serial", [] {}, "signature error 2", invalid},
        {"qrva_tripwire", [this] { fs::remove(enginePath); }, "", "The engine was not found: " + path},
    };
    for (const auto& [engine, spoil, checkMessage, errorText] : cases) {
        SCOPED_TRACE(engine);
        // Placed anew for each case, since an earlier one may have changed or removed the file.
        place(engine, enginePath);
        spoil();
        EXPECT_FALSE(start());
        EXPECT_FALSE(hasTripped());
        EXPECT_EQ(boxes.take(), Texts{caption + errorText});
        const Texts lines = logLines();
        // Counted from the end, because the cases share one log that keeps growing.
        EXPECT_EQ(lines.rbegin()[1], "E init_internal*" + errorText + '*');
        // A missing file does not get as far as the signature check, so it has no such message.
        if (!checkMessage.empty()) {
            EXPECT_EQ(lines.rbegin()[3], "E \"" + path + "\" " + checkMessage);
        }
    }
    // The counter-check: the same engine, left as it is, loads and sets the mark. Without this, a
    // tripwire that did not work would let the cases above pass.
    place("qrva_tripwire", enginePath);
    EXPECT_TRUE(start());
    EXPECT_TRUE(hasTripped());
}

// The search for the signer refuses these files first, so the trust check is asked on its own.
TEST_F(RealBridge, TheTrustCheckSeesAChangedOrUnsignedFile) {
    const std::u16string path = enginePath.u16string();
    // 0 means a valid signature. The codes below are the plain ones, before the log masks them.
    EXPECT_EQ(platform::verifyTrust(path.c_str()).result, 0U);
    changeOneByte();
    EXPECT_EQ(platform::verifyTrust(path.c_str()).result, 0x80096010U);
    place("qrva_stand_in_unsigned", enginePath);
    const platform::TrustVerdict verdict = platform::verifyTrust(path.c_str());
    EXPECT_EQ(verdict.result, 0x800B0100U);
    EXPECT_EQ(verdict.lastError, 0x800B0100U);
}

// Wine checks no revocation, so this looks at the request itself.
TEST(RealTrust, AsksForRevocationOfTheWholeChainWithoutTheNetwork) {
    // Static so that the replacement can reach it without a capture. It takes a copy, as the
    // caller's structure may be gone once verifyTrust returns.
    static WINTRUST_DATA request;
    const auto real = devkit::replaceImport(
        GetModuleHandleW(nullptr), "WinVerifyTrustEx", +[](HWND, GUID*, WINTRUST_DATA* data) {
            request = *data;
            return S_OK;
        });
    platform::verifyTrust(u"any");
    devkit::replaceImport(GetModuleHandleW(nullptr), "WinVerifyTrustEx", real);
    // 88 is the structure's size in a 64-bit build. Then come no user interface (2), revocation
    // for the whole chain (1), and the flags 0x40 to check the chain's revocation and 0x1000 to
    // fetch from the cache alone.
    EXPECT_EQ(
        (std::vector{request.cbStruct, request.dwUIChoice, request.fdwRevocationChecks, request.dwProvFlags}),
        (std::vector<DWORD>{88, 2, 1, 0x1040}));
}

TEST(RealMutex, ATryDoesNotWaitForAnotherThread) {
    trevik::Mutex mutex("test");
    const auto tryIt = [&mutex] { return ScopedLock(mutex, std::try_to_lock).held; };
    std::atomic<int> answer = -1;
    // Declared outside the scope, so that the join comes after the lock is released. Joining
    // inside would hang for good if the try blocked.
    std::thread other;
    {
        const ScopedLock lock(mutex);
        other = std::thread([&] { answer = tryIt() ? 1 : 0; });
        // A try that blocks gets the mutex after this.
        for (int i = 0; i < 3000 && answer < 0; ++i) {
            Sleep(10);
        }
    }
    other.join();
    EXPECT_EQ(answer, 0);
    // The mutex is free again, so this also shows that the failed try left it unlocked.
    EXPECT_TRUE(tryIt());
}

TEST(RealDigest, IsRightOnThisProcessorAndUsesItsInstructions) {
    // The well-known SHA-256 test value for "abc".
    EXPECT_EQ(sha256Hex("abc", 3), "0xba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
#ifdef __x86_64__
    // Compares the module's own detection with the compiler's.
    EXPECT_EQ(platform::hasShaInstructions(), __builtin_cpu_supports("sha") != 0);
#endif
}

TEST(RealOnce, RunsAgainOnlyAfterAnException) {
    Once once;
    int runs = 0;
    // An exception leaves the once open, so the next run still happens and the one after it is
    // skipped.
    EXPECT_THROW(once.run([] { throw 1; }), int);
    once.run([&] { ++runs; });
    once.run([&] { ++runs; });
    EXPECT_EQ(runs, 1);
}

TEST_F(RealBridge, AMissingInstallationShowsThreeBoxes) {
    ASSERT_EQ(RegDeleteTreeW(HKEY_LOCAL_MACHINE, L"Software\\Trevik Sound Works, Inc"), ERROR_SUCCESS);
    EXPECT_FALSE(start());
    // The boxes must come in this order. The last one ends without a path, as there is no
    // registered one to name.
    EXPECT_EQ(boxes.take(),
              (Texts{caption + "Can't find install directory, please reinstall",
                     "Velunta Engine|Can't find Velunta Engine install directory, please reinstall product",
                     caption + "The engine was not found: "}));
}

TEST_F(RealBridge, TheLoaderCannotBeLedToAnotherFile) {
    // Left to itself, the loader adds ".dll", and looks beside the program before the current folder.
    const fs::path original = fs::current_path();
    // Each case has the path in the registry, the file that it means, and a tripwire where the
    // loader's own search could end up. "bare" has no extension, and "relative.dll" depends on the
    // current folder.
    const struct {
        fs::path registered, verified, decoy;
    } cases[] = {
        {folder / "bare", folder / "bare", folder / "bare.dll"},
        {"relative.dll", folder / "relative.dll", buildFolder / "tests/system/relative.dll"},
    };
    for (const auto& [registered, verified, decoy] : cases) {
        place("qrva_stand_in", verified);
        place("qrva_tripwire_unsigned", decoy);
        devkit::registerEngine(registered);
        // Makes "relative.dll" mean the file in the test's folder. The old folder comes back
        // straight after the start, before anything else relies on it.
        fs::current_path(folder);
        EXPECT_TRUE(start());
        fs::current_path(original);
        EXPECT_FALSE(hasTripped());
        // The log spans both cases, but their registered names differ, so each is counted once.
        EXPECT_EQ(std::ranges::count(logLines(), "I valid signature detected for " + utf8(registered)), 1);
        wrapper.reset();
        // The second decoy lies in the build folder, beside the program, where it could disturb
        // later tests.
        fs::remove(decoy);
    }
}

TEST_F(RealBridge, AHeldEngineCannotBeChangedAndOneThatIsBeingWrittenIsNotLoaded) {
    const auto openForWriting = [this] {
        // Shares reading and writing itself, so a refusal comes from how someone else holds the
        // file.
        return CreateFileW(enginePath.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, 0, nullptr);
    };
    place("qrva_tripwire", enginePath);
    {
        // The hold lasts to the end of this scope. Until then the file can be neither opened for
        // writing nor moved away for another to take its place.
        const EngineFile held(enginePath.u16string());
        EXPECT_EQ(openForWriting(), INVALID_HANDLE_VALUE);
        EXPECT_FALSE(MoveFileW(enginePath.c_str(), (folder / "moved.dll").c_str()));
    }
    const HANDLE writer = openForWriting();
    // That this opens shows that the hold ended with its scope.
    ASSERT_NE(writer, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(start());
    CloseHandle(writer);
    EXPECT_FALSE(hasTripped());
    EXPECT_EQ(boxes.take().size(), 1U);
    // 32 is the Windows error for a sharing violation: a hold that forbids writing fails while a
    // writer has the file open.
    EXPECT_EQ(std::ranges::count(logLines(), "E the engine file could not be held against changes, error=32"),
              1);
}

} // namespace
