#pragma once

#include <string>

namespace Save_System::Scripts {

class DataDecryptor {
public:
    DataDecryptor() = delete;

    // The inverse of DataEncryptor::Encrypt; white space inside input is skipped. Throws
    // DataSaveError, and gives no partial text, when input is not Base64 or does not
    // decipher to UTF-8 text with this key (a wrong key or damaged text).
    static std::string Decrypt(const std::string& input, const std::string& hashKey);
};

}  // namespace Save_System::Scripts
