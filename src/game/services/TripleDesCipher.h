#pragma once
// The save files' cipher: two-key Triple-DES (EDE: K1, K2, K1) in ECB mode with PKCS#7
// padding, keyed by the MD5 digest of a text. This is what
// `openssl enc -des-ede -nosalt -K <md5 of the text>` does, so files stay readable by any
// build, and by the openssl command line, that knows the same text.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Save_System::Scripts {

class TripleDesCipher {
public:
    // Longer inputs are refused with a DataSaveError; OpenSSL counts bytes in int.
    static constexpr std::size_t kLargestInput = std::size_t{1} << 30;

    explicit TripleDesCipher(std::string_view hashKey);
    ~TripleDesCipher();  // wipes the key bytes
    TripleDesCipher(const TripleDesCipher&) = delete;
    TripleDesCipher& operator=(const TripleDesCipher&) = delete;

    // Always adds 1 to 8 bytes of padding, so the result is a non-empty multiple of 8 bytes.
    std::string Encipher(std::string_view plainBytes) const;
    // nullopt when the bytes are not whole blocks or the padding does not verify: a wrong
    // key or damaged bytes.
    std::optional<std::string> Decipher(std::string_view cipherBytes) const;

private:
    static constexpr std::size_t kBlockSize = 8;

    // Throws DataSaveError for an input that is too long or when OpenSSL cannot set the
    // cipher up at all.
    std::optional<std::string> Run(std::string_view input, bool encipher) const;

    std::array<unsigned char, 16> key_{};  // MD5: bytes 0..7 are K1, 8..15 are K2
};

}  // namespace Save_System::Scripts
