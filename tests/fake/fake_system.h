#pragma once

#include "platform/system.h"
#include "platform/trust.h"

#include <atomic>
#include <map>
#include <optional>
#include <string>
#include <vector>

// The operating system of the native tests. It takes no lock of its own, so that ThreadSanitizer sees only
// the ordering that the module provides.
namespace fake {

using Texts = std::vector<std::string>;

inline const std::string enginePath = "C:\\Engine\\engine.dll";
inline const std::string enginePathValue = "Software\\Trevik Sound Works, Inc\\Velunta|path_x64";
inline const std::string baseDirValue = "software\\Trevik Sound Works, Inc\\quillwave QRVA|base_dir";
inline const std::string presetsFolder = "C:/Content/Presets/com.Trevik.Velunta.quillwave QRVA";
inline const std::string logFolder = "C:\\AppData\\Trevik Sound Works, Inc\\quillwave QRVA";
inline const std::string logPath = logFolder + "\\quillwave QRVA_CLAP_host.log";

struct File {
    std::string bytes{};
    bool isDirectory = false;
    bool opens = true;
    bool takesWrites = true;
    bool tellsPosition = true;
    // Reads end here, as if the file had shrunk.
    std::size_t readableBytes = std::string::npos;
};

// Starts out as a machine with a sound installation. Paths and names are UTF-8.
struct System {
    System();

    platform::Architecture architecture = platform::Architecture::X64;
    std::optional<platform::WindowsVersion> version = platform::WindowsVersion{true, 10, 0};
    bool isWow64 = false;
    std::uint32_t ebx = 0x0310'0800;
    bool hasShaInstructions = false;
    std::uint32_t threadId = 96;
    std::uint32_t tick = 4'000'000'000;
    std::tm now{};
    bool conversionsFail = false;

    // The stored units, by "key|name".
    std::map<std::string, std::u16string> registry;
    std::uint32_t lastAccessMask = 0;

    std::map<std::string, File> files;
    std::optional<std::string> appData = "C:\\AppData";
    std::string hostPath = "C:\\Apps\\host.exe";
    std::optional<std::string> ownPath = "C:\\CLAP\\qrva.clap";

    platform::Signer signer;
    platform::TrustVerdict trust;
    std::uint32_t holdError = 0;
    std::string finalPath = "\\\\?\\" + enginePath;
    std::string absolutePath;
    std::uint32_t loadError = 0;
    std::string exportName = "veluntaOpcode";

    // What happened to the engine's file, such as "hold C:\x.dll", "release" and "unload".
    Texts trace;
    // "caption|text"
    Texts boxes;
};

System& system();

// Files, holds, libraries and locks that exist, plus locks that are entered.
extern std::atomic<int> resourcesInUse;

// Closes the log, and puts the system and the engine back to their start.
void reset();

// Does the same, after which the process's one-time set-up is over and a fresh log is open.
void resetWithLog();

// A registry text with its NUL.
std::u16string stored(const std::string& text);

// The lines after the log's header, each as its level and its text: "E engine error:-3".
Texts logLines();

// Marks a scope as the world outside the module, whose allocations are neither counted nor made to fail.
class Outside {
public:
    Outside() noexcept { ++depth; }
    ~Outside() { --depth; }
    static bool now() noexcept { return depth > 0; }

private:
    static inline thread_local int depth = 0;
};

} // namespace fake
