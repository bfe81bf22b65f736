#include "support/console_logger.h"

#include "platform/library.h"
#include "platform/system.h"
#include "support/text.h"
#include "support/text_writer.h"

#include <array>

constinit std::unique_ptr<ConsoleLogger> g_consoleLogger;

namespace {

constexpr std::string_view endMarker = "@";
constexpr std::string_view rule =
    "-------------------------------------------------------------------------------";
static_assert(rule.size() == 79);

// The local time, such as "Sat Jan  3 14:03:07 2026". The C runtime's own text pads the day with a zero.
class TimeStamp {
public:
    explicit TimeStamp(std::string_view timeSeparator) noexcept {
        static constexpr std::array days{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
        static constexpr std::array months{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
        constexpr NumberStyle twoDigits{.width = 2, .fill = '0'};
        const std::tm now = platform::localTime();
        TextWriter out(text);
        out.append({days[static_cast<std::size_t>(now.tm_wday)], " ",
                    months[static_cast<std::size_t>(now.tm_mon)], " ", NumberText(now.tm_mday, {.width = 2}),
                    " "});
        out.append({NumberText(now.tm_hour, twoDigits), timeSeparator, NumberText(now.tm_min, twoDigits),
                    timeSeparator, NumberText(now.tm_sec, twoDigits), " ", NumberText(now.tm_year + 1900)});
    }

    operator std::string_view() const noexcept { return text; }

private:
    char text[25]{};
};

// A missing, empty or unreadable file has nothing worth keeping.
bool endedAbruptly(const std::u16string& path) noexcept {
    const auto status = platform::fileStatus(path.c_str());
    if (!status || status->size <= 0) {
        return false;
    }
    const platform::File file = platform::openFile(path.c_str(), platform::OpenMode::ReadText);
    if (!file) {
        return false;
    }
    char last = '\0';
    return !platform::seek(file.get(), status->size - 1, platform::SeekOrigin::Start) ||
           platform::read(file.get(), {&last, 1}) != 1 || last != endMarker.front();
}

std::u16string hostBaseName() {
    char16_t buffer[2048]{};
    const std::u16string_view path = platform::moduleFileName(nullptr, buffer) != 0 ? textIn(buffer) : u"";
    const std::u16string_view name = path.substr(path.rfind(u'\\') + 1);
    return std::u16string(name.substr(0, name.rfind(u'.')));
}

} // namespace

ConsoleLogger::~ConsoleLogger() {
    if (g_pluginStream != &logStream) {
        return;
    }
    logInfo(rule);
    logInfo(logPath, " closed on: ", TimeStamp(":"));
    logStream.writeBare(endMarker);
    g_pluginStream = nullptr;
}

bool ConsoleLogger::open(const std::u16string& path) {
    logPath = toUtf8(path);
    const TimeStamp stamp("_");
    if (endedAbruptly(path)) {
        const std::u16string copyPath = path + u"_" + toUtf16(std::string(stamp)) + u".log";
        platform::copyFile(path.c_str(), copyPath.c_str());
    }

    const bool opened = logStream.open(path.c_str());
    g_pluginStream = &logStream;
    if (!opened) {
        return false;
    }
    const auto address = reinterpret_cast<std::uintptr_t>(&logStream);
    logInfo("g_pluginStream:",
            NumberText(address, {.base = 16, .width = 16, .fill = '0', .upperCase = true}));
    logInfo(logPath, " opened on: ", stamp, " BUILD:", __DATE__);
    logInfo(rule);
    return true;
}

std::u16string getAppDataFolder(const std::u16string& vendor, const std::u16string& product) {
    auto folder = platform::appDataFolder();
    if (!folder) {
        return {};
    }
    for (const std::u16string* level : {&vendor, &product}) {
        *folder += u'\\' + *level;
        if (!platform::pathExists(folder->c_str())) {
            platform::createDirectory(folder->c_str());
        }
    }
    return *folder;
}

void setUpLogFile(const ProductInfo* productInfo, std::uint16_t formatCode) {
    const std::u16string product = toUtf16(productInfo->product);
    std::u16string path = getAppDataFolder(toUtf16(productInfo->vendor), product) + u'\\' + product;
    if (formatCode == clapFormatCode) {
        path += u"_CLAP";
    }
    path += u'_' + hostBaseName();
    if (productInfo->multiFlags[0] != 0 && productInfo->multiFlags[1] != 0) {
        path += u"_Multi";
    }
    path += u".log";

    g_consoleLogger = std::make_unique<ConsoleLogger>();
    g_consoleLogger->open(path);
}
