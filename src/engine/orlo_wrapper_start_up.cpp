#include "engine/orlo_wrapper.h"

#include "engine/engine_file.h"
#include "engine/signature.h"
#include "platform/system.h"
#include "support/console_logger.h"
#include "support/installation.h"
#include "support/log.h"
#include "support/once.h"
#include "support/sha256.h"
#include "support/text.h"
#include "support/whole_file.h"

#include <iterator>
#include <vector>

namespace {

// Tells the engine which module it is talking to: "QRVA".
constexpr std::uint32_t moduleCookie = 0x51525641;

constinit Once logSetUp;

// Never called. Its address lies in this module, whatever the module's file is named.
void moduleAnchor() {}

// Empty when the path is not available or does not fit.
std::u16string ownModulePath() {
    platform::Module* const module = platform::moduleContaining(&moduleAnchor);
    char16_t path[260]{};
    const std::uint32_t length = module != nullptr ? platform::moduleFileName(module, path) : 0;
    return {path, length < std::size(path) ? length : 0};
}

void showToUser(const ProductInfo& product, const std::u16string& text) {
    const std::u16string caption = toUtf16(product.vendor) + u' ' + toUtf16(product.product);
    platform::showMessageBox(text.c_str(), caption.c_str());
}

// Empty for a file that is unreadable or empty.
std::string digestOf(const std::u16string& path) {
    std::vector<char> bytes;
    return readWholeFile(path, bytes) && !bytes.empty() ? sha256Hex(bytes.data(), bytes.size()) : "";
}

} // namespace

namespace trevik {

ORLOWrapper::ORLOWrapper(std::uint16_t format, std::uint16_t api, std::uint64_t slotCount) noexcept
    : createRecord{.moduleCookie = moduleCookie}, paramSlotCount(slotCount), formatCode(format),
      apiNumber(api) {}

bool ORLOWrapper::init_internal(std::uint64_t sampleRate, std::uint64_t blockSize,
                                const ProductInfo* product) {
    productInfo = product;
    entryPointName = product->engineKind != 0 ? "veluntaOpcode" : "orloOpcode";

    const std::u16string contentFolder = readBaseDir(product);
    if (contentFolder.empty()) {
        showToUser(*product, u"Can't find install directory, please reinstall");
    }
    const std::u16string ownPath = ownModulePath();

    logSetUp.run([this] { setUpLogFile(productInfo, formatCode); });

    std::string errorText;
    if (loadEngine(sampleRate, blockSize, product->engineCode0, product->engineCode1, errorText,
                   toUtf8(contentFolder).c_str(), toUtf8(ownPath).c_str())) {
        return true;
    }
    logError("init_internal*", errorText, "*");
    showToUser(*product, toUtf16(errorText));
    return false;
}

bool ORLOWrapper::loadEngine(std::uint64_t sampleRate, std::uint64_t blockSize, std::uint64_t engineCode0,
                             std::uint64_t engineCode1, std::string& errorText, const char* contentFolder,
                             const char* ownPath) {
    if (!loadVerifiedLibrary(errorText)) {
        return false;
    }
    char libraryName[512]{};
    platform::moduleFileNameAnsi(engineModule.get(), libraryName);
    logInfo("Engine path:", textIn(libraryName));

    opcodeEntry =
        reinterpret_cast<EngineOpcodeFn>(platform::findExport(engineModule.get(), entryPointName.c_str()));
    if (opcodeEntry == nullptr) {
        errorText = "GetProcAddr failed for " + entryPointName;
        return false;
    }
    if (!check(sendTo(0, ENGINE_GET_DETAILS, {.p1 = engineDetails, .i1 = 1}))) {
        return false;
    }
    logInfo("queried details: ", textIn(engineDetails));

    baseDir = contentFolder;
    modulePath = ownPath;
    createRecord.engineCode0 = engineCode0;
    createRecord.engineCode1 = engineCode1;
    createRecord.formatWord = static_cast<std::int32_t>(std::uint32_t{apiNumber} << 16 | formatCode);
    createRecord.baseDir = baseDir.c_str();
    createRecord.modulePath = modulePath.c_str();
    return createInstance() && introduce(sampleRate, blockSize);
}

bool ORLOWrapper::loadVerifiedLibrary(std::string& errorText) {
    const std::u16string registeredPath = readEnginePath(productInfo->engineKind == 0);
    const std::string shownPath = toUtf8(registeredPath);
    if (const auto status = platform::fileStatus(registeredPath.c_str()); !status || !status->isRegularFile) {
        errorText = "The engine was not found: " + shownPath;
        return false;
    }

    const EngineFile file(registeredPath);
    logInfo(digestOf(file.path()));
    if (std::u16string message; !verifyEngineSignature(file.path(), registeredPath, message)) {
        logError(toUtf8(message));
        errorText = "The engine at " + shownPath + " is invalid";
        return false;
    }
    logInfo("valid signature detected for ", shownPath);

    std::uint32_t error = 0;
    engineModule = file.load(error);
    if (!engineModule) {
        errorText = "LoadLibraryExA(" + shownPath + ") failed!, error=";
        errorText += NumberText(error);
        return false;
    }
    return true;
}

bool ORLOWrapper::createInstance() {
    if (!check(sendTo(0, ENGINE_CREATE_INSTANCE, {.p1 = &createRecord, .p2 = &engineInstance}))) {
        return false;
    }
    if (engineInstance == 0) {
        logError("ENGINE_CREATE_INSTANCE gave no instance handle");
        return false;
    }
    return true;
}

// The module and the new instance tell each other what they need to know.
bool ORLOWrapper::introduce(std::uint64_t sampleRate, std::uint64_t blockSize) {
    if (check(send(ENGINE_EXTENDED, {.p1 = &engineInfo, .i1 = ENGINE_GET_INFO}))) {
        logInfo(engineInfo.infoValue, ",", textIn(engineInfo.infoText1), ",", textIn(engineInfo.infoText2));
    }
    if (!check(send(ENGINE_EXTENDED, {.p1 = &hostCallback, .i1 = ENGINE_ADD_HOST_CALLBACK_RECORD}))) {
        return false;
    }
    if (!check(send(ENGINE_EXTENDED, {.p1 = &currentProduct, .i1 = ENGINE_GET_CURRENT_PRODUCT}),
               "ENGINE_GET_CURRENT_PRODUCT ")) {
        return false;
    }
    logInfo("ProductId:", currentProduct.productId, "(", textIn(currentProduct.productText2), " - ",
            textIn(currentProduct.productText1), ") slots:", currentProduct.slots,
            ", url:", textIn(currentProduct.url));
    return check(send(ENGINE_SET_RATE_AND_BLOCK, {.i1 = static_cast<std::int32_t>(sampleRate),
                                                  .i2 = static_cast<std::int32_t>(blockSize)}));
}

} // namespace trevik
