#pragma once

#include "recording.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <mutex>
#include <thread>

namespace fs = std::filesystem;

inline const fs::path buildFolder = u8"" QRVA_BUILD_FOLDER;

std::string utf8(const fs::path& path);
std::string readFile(const fs::path& path);
void writeFile(const fs::path& path, const std::string& bytes);

// Reads and closes every message box of this process, as a user would.
class BoxCloser {
public:
    BoxCloser();

    // The boxes since the last time, each as "caption|text".
    Texts take();

private:
    void closeIfBox(HWND window);

    std::mutex mutex;
    Texts boxes;
    std::jthread watcher;
};

// A top-level window for an editor to live in.
class HostWindow {
public:
    HostWindow() = default;
    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;
    ~HostWindow() { DestroyWindow(handle); }

    HWND child() const { return GetWindow(handle, GW_CHILD); }

    const HWND handle = CreateWindowW(L"STATIC", L"host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 600, 400,
                                      nullptr, nullptr, nullptr, nullptr);
};

// The signed stand-in and its content, installed below a folder whose name is hard on path handling.
class Installed : public testing::Test {
protected:
    Installed();
    ~Installed() override;

    // Puts one of the build's engine libraries in a place.
    static void place(const std::string& engineName, const fs::path& target);

    const fs::path folder = L"C:\\Telecom.Inc - Init \u00DC\u97F3";
    const fs::path enginePath = folder / "engine.dll";
    const fs::path contentFolder = folder / L"Cont\u00E9nt";
    const fs::path logPath;
    BoxCloser boxes;
};
