#include "game/services/DataDecryptor.h"

#include <optional>

#include "game/services/Base64Text.h"
#include "game/services/DataSaveError.h"
#include "game/services/TripleDesCipher.h"
#include "game/services/Utf8Text.h"

namespace Save_System::Scripts {

std::string DataDecryptor::Decrypt(const std::string& input, const std::string& hashKey) {
    const std::optional<std::string> cipherBytes = Base64Text::Decode(input);
    if (!cipherBytes) {
        throw DataSaveError("not Base64 text (a damaged file)");
    }
    std::optional<std::string> plainBytes = TripleDesCipher(hashKey).Decipher(*cipherBytes);
    // A wrong key passes the padding check now and then by chance; its bytes are then
    // almost never UTF-8, so that check catches most of the rest.
    if (!plainBytes || !Utf8Text::IsValid(*plainBytes)) {
        throw DataSaveError(
            "does not decipher with the security key (a wrong key or a damaged file)");
    }
    return std::move(*plainBytes);
}

}  // namespace Save_System::Scripts
