/*
 * Converts bytes to and from Base64, with optional line breaks on encoding and tolerance of stray
 * characters on decoding. Also converts real numbers to and from text through charconv, which does
 * not depend on the locale.
 */
#include "plist/PlistText.h"

#include <charconv>
#include <cstdint>
#include <limits>

namespace velmora::plist {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Reverses kAlphabet and answers -1 for any other character, which the decoder skips.
int Sextet(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string EncodeBase64(std::string_view bytes, int lineLength) {
    std::string plain;
    plain.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    // Each full group of 3 bytes forms a 24-bit number that splits into four 6-bit indices.
    for (; i + 2 < bytes.size(); i += 3) {
        std::uint32_t n = (static_cast<unsigned char>(bytes[i]) << 16) |
                          (static_cast<unsigned char>(bytes[i + 1]) << 8) | static_cast<unsigned char>(bytes[i + 2]);
        plain += kAlphabet[(n >> 18) & 63];
        plain += kAlphabet[(n >> 12) & 63];
        plain += kAlphabet[(n >> 6) & 63];
        plain += kAlphabet[n & 63];
    }
    // One or two leftover bytes are padded with "=". For example, "M" gives "TQ==" and "Ma" gives
    // "TWE=".
    if (i < bytes.size()) {
        std::uint32_t n = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) n |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        plain += kAlphabet[(n >> 18) & 63];
        plain += kAlphabet[(n >> 12) & 63];
        plain += i + 1 < bytes.size() ? kAlphabet[(n >> 6) & 63] : '=';
        plain += '=';
    }
    // A text that fits on one line is answered without any break.
    if (lineLength <= 0 || plain.size() <= static_cast<std::size_t>(lineLength)) return plain;

    const std::size_t len = static_cast<std::size_t>(lineLength);
    std::string out;
    out.reserve(plain.size() + plain.size() / len * kLineEnd.size());
    for (std::size_t pos = 0; pos < plain.size(); pos += len) {
        if (pos > 0) out += kLineEnd;
        out.append(plain, pos, len);
    }
    return out;
}

std::string DecodeBase64(std::string_view text) {
    std::string out;
    out.reserve(text.size() / 4 * 3);
    // acc keeps shifting left and may wrap. Unsigned wrapping is defined, and only the low 14 bits
    // are ever read.
    std::uint32_t acc = 0;
    int bits = 0;
    for (char c : text) {
        if (c == '=') break;
        int v = Sextet(c);
        if (v < 0) continue;
        acc = (acc << 6) | static_cast<std::uint32_t>(v);
        bits += 6;
        // A byte is emitted for each 8 bits collected, and fewer than 8 leftover bits are dropped.
        // For example, "TQ" gives 12 bits, which yield "M" and drop 4 bits.
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((acc >> bits) & 0xFF);
        }
    }
    return out;
}

double ValReal(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    // Only a digit, or a point followed by a digit, starts a number.
    if (i >= text.size()) return 0.0;
    // This rejects "inf", "nan" and texts such as "e5" before from_chars, which accepts the first
    // two in general format. The sign is taken above because from_chars does not accept a leading
    // "+".
    if (!IsDigit(text[i]) && !(text[i] == '.' && i + 1 < text.size() && IsDigit(text[i + 1]))) return 0.0;
    double value = 0.0;
    auto [ptr, ec] = std::from_chars(text.data() + i, text.data() + text.size(), value, std::chars_format::general);
    (void)ptr;
    if (ec == std::errc::result_out_of_range) {
        // from_chars leaves the value alone here; tell overflow from underflow by the exponent sign.
        std::string_view rest = text.substr(i);
        auto e = rest.find_first_of("eE");
        // For example, "1e-400" gives 0, while "1e400" gives the largest double rather than
        // infinity.
        bool tiny = e != std::string_view::npos && e + 1 < rest.size() && rest[e + 1] == '-';
        value = tiny ? 0.0 : std::numeric_limits<double>::max();
    } else if (ec != std::errc()) {
        return 0.0;
    }
    return negative ? -value : value;
}

std::string StrReal(double value) {
    char buf[64];
    // to_chars without a format gives the shortest text that reads back as the same value. 64
    // bytes hold any such text.
    auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, value);
    if (ec != std::errc()) return "0";
    return std::string(buf, ptr);
}

}  // namespace velmora::plist
