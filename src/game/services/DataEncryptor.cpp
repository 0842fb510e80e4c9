/*
 * Checks the text, enciphers it and encodes the resulting bytes as Base64, in that order.
 */
#include "game/services/DataEncryptor.h"

#include "game/services/Base64Text.h"
#include "game/services/DataSaveError.h"
#include "game/services/TripleDesCipher.h"
#include "game/services/Utf8Text.h"

namespace Save_System::Scripts {

std::string DataEncryptor::Encrypt(const std::string& input, const std::string& hashKey) {
    // DataDecryptor refuses plain bytes that are not UTF-8, so without this check a text could be
    // saved and never read back.
    if (!Utf8Text::IsValid(input)) {
        throw DataSaveError("the text to save is not UTF-8");
    }
    return Base64Text::Encode(TripleDesCipher(hashKey).Encipher(input));
}

}  // namespace Save_System::Scripts
