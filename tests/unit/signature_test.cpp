#include "fixtures.h"

#include "build_settings.h"
#include "engine/signature.h"

namespace {

class Signature : public OnFakePlatform {
protected:
    // The verdict, then the message.
    static std::string verify() {
        std::u16string message = u"untouched";
        const bool accepted = verifyEngineSignature(u"real", u"shown", message);
        return (accepted ? "yes " : "no ") + toUtf8(message);
    }
};

TEST_F(Signature, EachPinnedSerialIsAccepted) {
    for (const auto& serial : settings::signerSerials) {
        system.signer.serial.assign(serial.rbegin(), serial.rend());
        EXPECT_EQ(verify(), "yes The file \"shown\" is signed and the signature was verified.\n");
    }
}

TEST_F(Signature, EveryByteOfASerialCounts) {
    for (std::uint8_t& byte : system.signer.serial) {
        byte ^= 0x40;
        EXPECT_EQ(verify(), "no \"shown\" signature error 3\n") << &byte - system.signer.serial.data();
        byte ^= 0x40;
    }
}

TEST_F(Signature, OtherSignersAreRefusedBeforeTheTrustCheck) {
    std::ranges::reverse(system.signer.serial);
    EXPECT_EQ(verify(), "no \"shown\" signature error 3\n");
    system.signer.serial.push_back(0);
    EXPECT_EQ(verify(), "no \"shown\" signature error 2\n");
    system.signer.result = 0x5A17C3E9 ^ 0xABCD;
    EXPECT_EQ(verify(), "no \"shown\" signature error 0x0000ABCD\n");
    system.version.reset();
    EXPECT_EQ(verify(), "no GetVersionEx failed");
    EXPECT_EQ(system.trace, Texts(3, "signer real"));
}

TEST_F(Signature, EachTrustFailureHasItsMessage) {
    const std::pair<platform::TrustVerdict, std::string> cases[] = {
        {{0x800B0100, 0x800B0100}, "The file \"shown\" is not signed."},
        {{0x800B0100, 0x800B0003}, "The file \"shown\" is not signed."},
        {{0x800B0100, 0x800B0001}, "The file \"shown\" is not signed."},
        {{0x800B0100, 5}, "An unknown error occurred trying to verify the signature of the \"shown\" file."},
        {{0x80092003}, "CRYPT_E_SECURITY_SETTINGS - An error occurred while reading or writing to a file"},
        {{0x80092026},
         "CRYPT_E_SECURITY_SETTINGS - The hash representing the subject or the publisher wasn't explicitly "
         "trusted by the admin and admin policy has disabled user trust. No signature, publisher or "
         "timestamp errors."},
        {{0x80096010}, "The digital signature of \"shown\" did not verify"},
        {{0x800B0004}, "The signature is present, but not trusted."},
        {{0x800B0111}, "The signature is present, but specifically disallowed."},
        {{0x800B0101}, "Your machine needs new certificates. Please run windows update"},
        {{0x800B010A}, "Please connect to the internet to update your certificates"},
        {{0x800B0109}, "Error is: 0x800b0109."},
        {{0x1F}, "Error is: 0x1f."},
    };
    for (const auto& [verdict, message] : cases) {
        system.trust = verdict;
        system.version->major = 6;
        EXPECT_EQ(verify(), "no " + message + '\n');

        // An old Windows is forgiven expired certificates and incomplete chains, and nothing else.
        const bool isForgiven = verdict.result == 0x800B0101 || verdict.result == 0x800B010A;
        system.version->major = 5;
        EXPECT_EQ(verify(), isForgiven ? "yes untouched" : "no " + message + '\n');
    }
}

} // namespace
