/*
 * Turns text into cipher bytes and back through OpenSSL's EVP interface. The constructor derives
 * the key once; Encipher and Decipher both go through Run, which makes a fresh context for each
 * call, so no cipher state carries over to the next. A failed run throws when enciphering, but
 * comes back as nullopt when deciphering, for the caller to handle.
 */
#include "game/services/TripleDesCipher.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <memory>
#include <string>

#include "game/services/DataSaveError.h"

namespace Save_System::Scripts {
namespace {

struct CipherContextFree {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree>;

const unsigned char* Bytes(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

}  // namespace

TripleDesCipher::TripleDesCipher(std::string_view hashKey) {
    unsigned int digestLength = 0;
    // MD5 gives 16 bytes, which fill key_ exactly; on failure the constructor throws, so no object
    // exists without a derived key.
    if (EVP_Digest(hashKey.data(), hashKey.size(), key_.data(), &digestLength, EVP_md5(),
                   nullptr) != 1 ||
        digestLength != key_.size()) {
        throw DataSaveError("cannot derive the save file key: OpenSSL's MD5 failed");
    }
}

TripleDesCipher::~TripleDesCipher() {
    OPENSSL_cleanse(key_.data(), key_.size());
}

std::string TripleDesCipher::Encipher(std::string_view plainBytes) const {
    std::optional<std::string> cipherBytes = Run(plainBytes, true);
    if (!cipherBytes) {
        throw DataSaveError("cannot encipher the save file: OpenSSL's DES-EDE-ECB failed");
    }
    return std::move(*cipherBytes);
}

std::optional<std::string> TripleDesCipher::Decipher(std::string_view cipherBytes) const {
    return Run(cipherBytes, false);
}

std::optional<std::string> TripleDesCipher::Run(std::string_view input, bool encipher) const {
    // The limit also keeps the cast of the size to int below from losing anything.
    if (input.size() > kLargestInput) {
        throw DataSaveError("save file text of " + std::to_string(input.size()) +
                            " bytes is longer than the 1 GiB a save file may hold");
    }
    CipherContext context(EVP_CIPHER_CTX_new());
    if (!context || EVP_CipherInit_ex2(context.get(), EVP_des_ede_ecb(), key_.data(), nullptr,
                                       encipher ? 1 : 0, nullptr) != 1) {
        throw DataSaveError("cannot set up the save file cipher: OpenSSL has no DES-EDE-ECB");
    }
    // One spare block leaves room for the padding: 16 input bytes encipher to 24.
    std::string output(input.size() + kBlockSize, '\0');
    auto* out = reinterpret_cast<unsigned char*>(output.data());
    int written = 0;
    int finalWritten = 0;
    if (EVP_CipherUpdate(context.get(), out, &written, Bytes(input),
                         static_cast<int>(input.size())) != 1 ||
        EVP_CipherFinal_ex(context.get(), out + written, &finalWritten) != 1) {
        // A failed decipher may already have written some plain text, so the buffer is wiped
        // before it is freed.
        OPENSSL_cleanse(output.data(), output.size());
        return std::nullopt;
    }
    output.resize(static_cast<std::size_t>(written + finalWritten));
    return output;
}

}  // namespace Save_System::Scripts
