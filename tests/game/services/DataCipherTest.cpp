// The cipher against the real openssl command line, both ways: what the game writes,
// openssl reads, and what openssl writes, the game reads.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>

#include "game/services/DataDecryptor.h"
#include "game/services/DataEncryptor.h"
#include "game/services/DataSaveError.h"
#include "support/TempFolder.h"

namespace Save_System::Scripts {
namespace {

namespace fs = std::filesystem;

// Runs a shell command with the file as standard input; its standard output, or nullopt
// when it fails.
std::optional<std::string> RunWithInput(const std::string& command, const fs::path& input) {
    // The quotes keep spaces in the path from splitting it, so the path must not contain a single
    // quote. Error output is discarded, leaving the exit status as the sign of failure.
    const std::string line = command + " < '" + input.string() + "' 2>/dev/null";
    FILE* pipe = popen(line.c_str(), "r");
    if (pipe == nullptr) {
        return std::nullopt;
    }
    std::string output;
    std::array<char, 4096> buffer{};
    std::size_t got = 0;
    while ((got = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        output.append(buffer.data(), got);
    }
    // pclose gives the status of the shell. A program that is not installed makes the shell exit
    // with 127, which ends up as nullopt like any other failure.
    const int status = pclose(pipe);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return std::nullopt;
    }
    return output;
}

class OpensslCommand {
public:
    std::string Encipher(const std::string& text, const std::string& key) {
        // The des-ede cipher is two-key triple DES in ECB mode, so it takes a 16-byte key and no
        // initialisation vector. The -A option keeps the Base64 on one line. KeyHex finishes
        // before Run writes the text, so both can use the same input file.
        return Run("openssl enc -des-ede -nosalt -K " + KeyHex(key) + " -base64 -A", text);
    }
    std::string Decipher(const std::string& base64, const std::string& key) {
        return Run("openssl enc -d -des-ede -nosalt -K " + KeyHex(key) + " -base64 -A", base64);
    }

private:
    std::string KeyHex(const std::string& key) {
        // With -r the digest comes first, followed by a space and the input's name. MD5 gives 16
        // bytes, hence 32 hex digits for -K.
        const std::string digest = Run("openssl md5 -r", key);
        return digest.substr(0, digest.find(' '));
    }
    std::string Run(const std::string& command, const std::string& input) {
        const fs::path file = temp_.path() / "input";
        std::ofstream(file, std::ios::binary) << input;
        const std::optional<std::string> output = RunWithInput(command, file);
        // A fatal assertion cannot be used in a function that returns a value, so the failure is
        // recorded and an empty string handed on.
        EXPECT_TRUE(output.has_value()) << command;
        return output.value_or("");
    }

    testing_support::TempFolder temp_;
};

struct CipherCase {
    const char* name;
    std::string text;
    std::string key;
};

void PrintTo(const CipherCase& c, std::ostream* os) {
    *os << c.name;
}

class DataCipherOpensslTest : public testing::TestWithParam<CipherCase> {
protected:
    OpensslCommand openssl_;
};

TEST_P(DataCipherOpensslTest, GameAndOpensslWriteTheSameTextAndReadEachOther) {
    const auto& [name, text, key] = GetParam();
    const std::string ours = DataEncryptor::Encrypt(text, key);
    const std::string theirs = openssl_.Encipher(text, key);
    // Equal output is possible because neither side adds salt or anything random.
    EXPECT_EQ(ours, theirs);
    EXPECT_EQ(openssl_.Decipher(ours, key), text);
    EXPECT_EQ(DataDecryptor::Decrypt(theirs, key), text);
}

// Eight bytes fill a block, so padding adds another. ManyBlocks has 1001 bytes, padded to 1008,
// which makes 1344 Base64 characters and would show any line wrapping.
INSTANTIATE_TEST_SUITE_P(
    Texts, DataCipherOpensslTest,
    testing::Values(CipherCase{"Empty", "", "key"}, CipherCase{"Hello", "hello", "key"},
                    CipherCase{"ExactlyEightBytes", "12345678", "Quellmoor default save key"},
                    CipherCase{"NonAscii", "Burg \xC3\xBC\xC3\x9F \xF0\x9F\x8F\xB9",
                               "Schl\xC3\xBCssel"},
                    CipherCase{"EmptyKey", "{\"gameLevel\":3}", ""},
                    CipherCase{"ManyBlocks", std::string(1000, 'a') + "\n", "key"}),
    [](const testing::TestParamInfo<CipherCase>& info) { return info.param.name; });

TEST(DataCipherTest, WhiteSpaceInsideTheBase64IsSkipped) {
    const std::string stored = DataEncryptor::Encrypt("a text of a few blocks", "key");
    std::string spread;
    // Puts white space after every character: positions 0 to 4 are followed by a space, tab, tab,
    // space and CR LF.
    for (std::size_t at = 0; at < stored.size(); ++at) {
        spread += stored[at];
        spread += at % 5 == 4 ? "\r\n" : (at % 3 == 0 ? " " : "\t");
    }
    EXPECT_EQ(DataDecryptor::Decrypt(spread, "key"), "a text of a few blocks");
}

TEST(DataCipherTest, TextThatIsNotUtf8CannotBeEnciphered) {
    // In order: a lead byte with nothing after it, an overlong slash, a surrogate, a code point
    // above U+10FFFF, and a byte that UTF-8 never uses.
    for (const std::string bad : {"\xC3", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xFF"}) {
        EXPECT_THROW(DataEncryptor::Encrypt("ok " + bad, "key"), DataSaveError) << bad.size();
    }
    // The highest code point, U+10FFFF, and the noncharacter U+FFFF are still valid UTF-8 and must
    // pass.
    EXPECT_NO_THROW(DataEncryptor::Encrypt("\xF4\x8F\xBF\xBF \xEF\xBF\xBF", "key"));
}

}  // namespace
}  // namespace Save_System::Scripts
