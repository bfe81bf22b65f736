#pragma once

#include "support/log.h"
#include "support/product_info.h"

#include <cstdint>
#include <memory>
#include <string>

// The life of the process's log file: its header, its footer and its end marker.
class ConsoleLogger {
public:
    // Writes the footer and the end marker, and withdraws `g_pluginStream`.
    virtual ~ConsoleLogger();

    // Keeps a copy of a previous log that lacks the end marker, starts the file anew and publishes it as
    // `g_pluginStream`. False when the file did not open; the stream is published all the same.
    bool open(const std::u16string& path);

private:
    // As UTF-8 already, so that the footer needs no memory while the module unloads.
    std::string logPath;
    LogStream logStream;
};

// Destroyed when the module is unloaded.
extern std::unique_ptr<ConsoleLogger> g_consoleLogger;

// The product's folder below the user's application data, created when it is missing. Empty when the system
// has no application-data folder.
std::u16string getAppDataFolder(const std::u16string& vendor, const std::u16string& product);

// Creates `g_consoleLogger` and opens it. No other thread may be logging to an earlier one.
void setUpLogFile(const ProductInfo* productInfo, std::uint16_t formatCode);
