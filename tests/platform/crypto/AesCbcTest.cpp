/*
 * Checks AES-CBC encryption and decryption of files laid out as a 16-byte IV followed by the
 * ciphertext. The tests of the first group compare against the openssl command-line tool, run as a
 * child process that exchanges data through files in a scratch folder; they are skipped where the
 * tool is missing. The others need no tool and cover bad key and IV sizes and round trips with
 * random keys. Keys and the shared IV are mostly computed from simple sequences, so a failing case
 * can be repeated exactly.
 */
#include "platform/crypto/AesCbc.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "platform/crypto/Base64.h"
#include "platform/support/ScratchFolder.h"

// POSIX leaves the declaration of this variable to the program. It passes the test's own
// environment on to the tool.
extern char** environ;

namespace vestrel::platform {
namespace {

using test::ReadFile;
using test::ScratchFolder;
using test::WriteFile;
namespace fs = std::filesystem;

// The openssl command-line tool on PATH, or empty.
fs::path FindOpenssl() {
  const char* path = std::getenv("PATH");
  std::stringstream folders(path != nullptr ? path : "/usr/bin:/bin");
  std::string folder;
  // An empty entry in PATH means the current folder: "/usr/bin::/bin" is read as "/usr/bin", ""
  // and "/bin", and the middle one becomes "./openssl". The first match wins, as in a shell.
  while (std::getline(folders, folder, ':')) {
    const fs::path candidate = fs::path(folder.empty() ? "." : folder) / "openssl";
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

// Runs the tool without a shell; true when it exits with 0.
bool RunTool(const fs::path& program, const std::vector<std::string>& arguments) {
  // Owns the texts that argv points into, so it must not grow or change once the pointers are
  // taken. The first entry is the program itself, by convention.
  std::vector<std::string> all{program.string()};
  all.insert(all.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(a.data());
  // The argument list has to end with a null pointer.
  argv.push_back(nullptr);
  pid_t child = 0;
  // posix_spawn returns an error number directly instead of -1, so anything but 0 means that no
  // child was started.
  if (::posix_spawn(&child, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return false;
  int status = 0;
  // Waits until the child has ended, so its output file is complete when the caller reads it.
  if (::waitpid(child, &status, 0) != child) return false;
  // A child killed by a signal has no exit code and counts as failed.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Two digits per byte, with a leading zero: 0x0A becomes "0a". Without the zero, the key and IV
// given to the tool would come out short and shifted.
std::string Hex(const Bytes& bytes) {
  std::string hex;
  for (const std::uint8_t b : bytes) hex += fmt::format("{:02x}", b);
  return hex;
}

// Values wrap around at 256. For the IV below, byte 13 is 160 + 13 * 7 = 251 and byte 14 is 258 -
// 256 = 2.
Bytes Sequence(std::size_t count, std::uint8_t start, std::uint8_t step) {
  Bytes bytes(count);
  for (std::size_t i = 0; i < count; ++i) bytes[i] = static_cast<std::uint8_t>(start + i * step);
  return bytes;
}

Bytes ToBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

// Fixed, so that the same key and text give the same file in every run.
const Bytes IV = Sequence(16, 0xA0, 7);

// Old save files made by an independent encoder: the openssl tool.
class AesCbcAgainstOpenssl : public ::testing::Test {
protected:
  void SetUp() override {
    openssl = FindOpenssl();
    // A skip in SetUp also keeps the test body from running, so the bodies can rely on the path
    // being set.
    if (openssl.empty()) GTEST_SKIP() << "the openssl command-line tool is not installed; install the 'openssl' package";
  }

  // IV then ciphertext, as in the old save files.
  Bytes OldSaveFile(const Bytes& key, const std::string& plaintext) {
    const fs::path plain = scratch / "plain.json";
    const fs::path cipher = scratch / "cipher.bin";
    WriteFile(plain, plaintext);
    // The key length picks the cipher: 16 bytes give -aes-128-cbc. -K and -iv pass the raw key and
    // IV, so the tool derives nothing from a password.
    EXPECT_TRUE(RunTool(openssl, {"enc", fmt::format("-aes-{}-cbc", key.size() * 8), "-nosalt", "-K", Hex(key), "-iv", Hex(IV),
                              "-in", plain.string(), "-out", cipher.string()}));
    // The tool's output holds the ciphertext alone, so the IV is put in front here.
    Bytes file = IV;
    const std::string ciphertext = ReadFile(cipher);
    file.insert(file.end(), ciphertext.begin(), ciphertext.end());
    return file;
  }

  ScratchFolder scratch;
  fs::path openssl;
};

// Contains escaped quotes and a character outside ASCII, so the text decryption has to accept real
// UTF-8 and not just plain ASCII.
const std::string SAVE_TEXT =
    R"({"playerData":{"_heroLevel":12,"_heroObjectName":"Itzel","_name":"Jaguar ✓ \"quoted\""},)"
    R"("inventory":{"_items":[{"_name":"Gold","_amount":250}]},"statisticsData":{"_cardsPlayed":4821}})";

TEST_F(AesCbcAgainstOpenssl, DecryptsEachKeySize) {
  for (const std::size_t keySize : {16u, 24u, 32u}) {
    // Besides the ordinary text, 48 bytes fill exactly three blocks and the empty text fills none;
    // both get a whole block of padding.
    for (const std::string& plaintext : {SAVE_TEXT, std::string(48, 'x'), std::string()}) {
      SCOPED_TRACE(fmt::format("AES-{}, {} bytes", keySize * 8, plaintext.size()));
      const Bytes key = Sequence(keySize, static_cast<std::uint8_t>(keySize), 13);
      const Bytes file = OldSaveFile(key, plaintext);
      // Padding adds 1 to 16 bytes, so a full block is followed by another one: 48 bytes give 16 +
      // (3 + 1) * 16 = 80, and the empty text gives 16 + 16 = 32.
      ASSERT_EQ(file.size(), 16 + (plaintext.size() / 16 + 1) * 16);
      // The key arrives as base64 text from the preferences.
      const auto decodedKey = Base64::Decode(Base64::Encode(key));
      ASSERT_TRUE(decodedKey);
      const AesCbc::Result result = AesCbc::DecryptWithIvPrefix(*decodedKey, file);
      ASSERT_TRUE(result) << result.error;
      EXPECT_EQ(AsText(result.bytes), plaintext);
    }
  }
}

TEST_F(AesCbcAgainstOpenssl, OurCiphertextDecryptsWithTheTool) {
  for (const std::size_t keySize : {16u, 24u, 32u}) {
    SCOPED_TRACE(keySize);
    const Bytes key = Sequence(keySize, 3, 29);
    const AesCbc::Result ours = AesCbc::EncryptWithIvPrefix(key, IV, ToBytes(SAVE_TEXT));
    ASSERT_TRUE(ours) << ours.error;
    EXPECT_EQ(ours.bytes, OldSaveFile(key, SAVE_TEXT)) << "the same key, IV and text give the same file";
    // Leaves out the 16 bytes of IV, which the tool receives as an argument and would otherwise
    // decrypt as data.
    WriteFile(scratch / "ours.bin", AsText(std::span(ours.bytes).subspan(16)));
    ASSERT_TRUE(RunTool(openssl, {"enc", "-d", fmt::format("-aes-{}-cbc", keySize * 8), "-nosalt", "-K", Hex(key), "-iv", Hex(IV),
                              "-in", (scratch / "ours.bin").string(), "-out", (scratch / "back.json").string()}));
    EXPECT_EQ(ReadFile(scratch / "back.json"), SAVE_TEXT);
  }
}

// A wrong key fails the padding check, or, about once in 256, passes it with garbage that is not
// UTF-8 text; either way the text decryption refuses and nothing gives the save back.
TEST_F(AesCbcAgainstOpenssl, WrongKeyIsRefused) {
  for (const std::size_t keySize : {16u, 24u, 32u}) {
    const Bytes key = Sequence(keySize, 1, 1);
    const Bytes file = OldSaveFile(key, SAVE_TEXT);
    // Shows that the right key works, so the refusals below are due to the keys.
    ASSERT_TRUE(AesCbc::DecryptTextWithIvPrefix(key, file));
    std::vector<Bytes> wrongKeys;
    for (std::size_t bit = 0; bit < 64; ++bit) {  // one bit off, in many places
      Bytes wrong = key;
      // For a 16-byte key, step 10 flips bit 2 of byte 10.
      wrong[bit % keySize] ^= static_cast<std::uint8_t>(1u << (bit % 8));
      wrongKeys.push_back(wrong);
    }
    wrongKeys.push_back(Bytes(keySize, 0));
    for (const std::size_t otherSize : {16u, 24u, 32u}) {
      // These keys have a valid size, so the size check lets them through. They also share their
      // first bytes with the right key, since all the sequences start 1, 2, 3.
      if (otherSize != keySize) wrongKeys.push_back(Sequence(otherSize, 1, 1));  // the key of another size
    }
    int refusedByPadding = 0;
    for (const Bytes& wrong : wrongKeys) {
      SCOPED_TRACE(fmt::format("AES-{} file, key {}", keySize * 8, Hex(wrong)));
      const AesCbc::Result raw = AesCbc::DecryptWithIvPrefix(wrong, file);
      // The raw decryption may let a wrong key pass, but must not return the original text.
      EXPECT_TRUE(!raw || raw.bytes != ToBytes(SAVE_TEXT));
      if (!raw) {
        ++refusedByPadding;
        EXPECT_NE(raw.error.find("padding"), std::string::npos) << raw.error;
      }
      const AesCbc::Result text = AesCbc::DecryptTextWithIvPrefix(wrong, file);
      EXPECT_FALSE(text);
      EXPECT_FALSE(text.error.empty());
    }
    // There are 64 + 1 + 2 = 67 wrong keys per size, so at least 34 must be stopped by the padding
    // check. This shows that the check itself works and the UTF-8 test is not doing all the
    // refusing.
    EXPECT_GT(refusedByPadding, static_cast<int>(wrongKeys.size()) / 2);
  }
}

TEST_F(AesCbcAgainstOpenssl, DamagedOrTruncatedFileIsRefused) {
  const Bytes key = Sequence(32, 9, 3);
  const Bytes file = OldSaveFile(key, SAVE_TEXT);
  struct Case {
    const char* name;
    Bytes data;
  };
  Bytes flipped = file;
  // Changing one byte of the last ciphertext block garbles that whole block when decrypted, its
  // padding included.
  flipped.back() ^= 0x5A;
  // The first three cases have no ciphertext at all, and the next two have one that is not a whole
  // number of blocks. The last two have a valid length, so the padding is what gives them away.
  std::vector<Case> cases{
      {"empty file", {}},
      {"shorter than the IV", Bytes(file.begin(), file.begin() + 10)},
      {"the IV alone", Bytes(file.begin(), file.begin() + 16)},
      {"a block and a half", Bytes(file.begin(), file.begin() + 16 + 24)},
      {"one byte short", Bytes(file.begin(), file.end() - 1)},
      {"last block missing", Bytes(file.begin(), file.end() - 16)},
      {"last block damaged", flipped},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const AesCbc::Result result = AesCbc::DecryptWithIvPrefix(key, c.data);
    EXPECT_FALSE(result);
    EXPECT_FALSE(result.error.empty());
    // A refusal must not hand out the part that was decrypted before the trouble was found.
    EXPECT_TRUE(result.bytes.empty());
  }
}

TEST(AesCbc, RefusesBadKeysAndIvs) {
  const Bytes text = ToBytes("text");
  // Includes the direct neighbours of valid sizes, such as 15 and 17, which a check for a mere
  // minimum or maximum would let through.
  for (const std::size_t keySize : {0u, 8u, 15u, 17u, 31u, 33u, 64u}) {
    SCOPED_TRACE(keySize);
    EXPECT_FALSE(AesCbc::IsKeySize(keySize));
    const AesCbc::Result result = AesCbc::Encrypt(Bytes(keySize, 1), IV, text);
    EXPECT_FALSE(result);
    EXPECT_NE(result.error.find("16, 24 or 32"), std::string::npos) << result.error;
    // The ciphertext is one full block, so its length is not the reason for the refusal.
    EXPECT_FALSE(AesCbc::Decrypt(Bytes(keySize, 1), IV, Bytes(16, 0)));
  }
  // The key is valid here and the IV is one byte short, then one byte long.
  EXPECT_FALSE(AesCbc::Encrypt(Bytes(16, 1), Bytes(15, 0), text));
  EXPECT_FALSE(AesCbc::Decrypt(Bytes(16, 1), Bytes(17, 0), Bytes(16, 0)));
}

TEST(AesCbc, RoundTripsWithRandomKeyAndIv) {
  for (const std::size_t keySize : {16u, 24u, 32u}) {
    const auto key = AesCbc::RandomBytes(keySize);
    const auto iv = AesCbc::RandomBytes(AesCbc::BLOCK_SIZE);
    ASSERT_TRUE(key && iv);
    // Lengths on both sides of a block boundary: 15 bytes are padded to 16, while 16 and 17 both
    // become 32.
    for (const std::size_t length : {0u, 1u, 15u, 16u, 17u, 1000u}) {
      const Bytes plain = Sequence(length, 0, 1);
      const AesCbc::Result sealed = AesCbc::EncryptWithIvPrefix(*key, *iv, plain);
      ASSERT_TRUE(sealed);
      EXPECT_EQ(sealed.bytes.size() % 16, 0u);
      const AesCbc::Result opened = AesCbc::DecryptWithIvPrefix(*key, sealed.bytes);
      ASSERT_TRUE(opened) << opened.error;
      EXPECT_EQ(opened.bytes, plain);
    }
  }
  // Two equal draws of 32 bytes are practically impossible by chance, so equality would mean that
  // the generator repeats itself.
  EXPECT_NE(AesCbc::RandomBytes(32), AesCbc::RandomBytes(32));
}

}  // namespace
}  // namespace vestrel::platform
