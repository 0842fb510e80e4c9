#pragma once

#include <string>

namespace Save_System::Scripts {

class DataEncryptor {
public:
    DataEncryptor() = delete;

    // The Base64 text of input's UTF-8 bytes enciphered with the key derived from hashKey
    // (see TripleDesCipher). The same input and key always give the same text. Throws
    // DataSaveError when input is not UTF-8 or is too long.
    static std::string Encrypt(const std::string& input, const std::string& hashKey);
};

}  // namespace Save_System::Scripts
