/*
 * Converts text between UTF-8 and Java strings, going through UTF-16 in both directions. JNI's own
 * UTF calls use a modified UTF-8 that encodes U+0000 and code points above U+FFFF differently, so
 * only its UTF-16 calls are used here. Malformed input never fails a conversion: each bad piece
 * becomes U+FFFD and the rest is still converted.
 */
#include "platform/host/jni/JavaString.h"

#include <limits>

namespace platform {

namespace {

constexpr char16_t kReplacement = 0xFFFD;

// The casts between jchar and char16_t buffers below rely on this.
static_assert(sizeof(jchar) == sizeof(char16_t));

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The sequence a byte starts: its length, the code point bits the byte
// holds, and the smallest code point that needs that length (a smaller one
// is an overlong form). Length 0 for a byte that cannot start a sequence.
struct SequenceStart {
    size_t length;
    char32_t bits;
    char32_t smallest;
};

// Tests only the lead bits: C0 and F5 still get a length here, and the range checks in utf8ToUtf16
// reject what they decode to.
SequenceStart sequenceStartedBy(unsigned char byte) {
    if (byte < 0x80) return {1, byte, 0};
    if ((byte & 0xE0) == 0xC0) return {2, byte & 0x1Fu, 0x80};
    if ((byte & 0xF0) == 0xE0) return {3, byte & 0x0Fu, 0x800};
    if ((byte & 0xF8) == 0xF0) return {4, byte & 0x07u, 0x10000};
    return {0, 0, 0};
}

std::u16string utf8ToUtf16(std::string_view text) {
    std::u16string units;
    units.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        SequenceStart start = sequenceStartedBy(static_cast<unsigned char>(text[i]));
        char32_t code = start.bits;
        size_t taken = 1;
        // E2 82 AC gives 2, then 0x82, then 0x20AC. The loop stops before a byte that is no
        // continuation, so in E2 82 41 the first two bytes become one U+FFFD and 41 is still read
        // as "A".
        while (taken < start.length && i + taken < text.size() &&
               isContinuation(static_cast<unsigned char>(text[i + taken]))) {
            code = (code << 6) | (static_cast<unsigned char>(text[i + taken]) & 0x3F);
            ++taken;
        }
        i += taken;
        // Not a lead byte, cut short, overlong, a surrogate or beyond Unicode.
        if (taken < start.length || start.length == 0 || code < start.smallest || code > 0x10FFFF ||
            (code >= 0xD800 && code <= 0xDFFF)) {
            units.push_back(kReplacement);
        } else if (code >= 0x10000) {
            // U+1F600 leaves 0xF600: its top ten bits, 0x3D, give D83D and its low ten, 0x200,
            // give DE00.
            code -= 0x10000;
            units.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
        } else {
            units.push_back(static_cast<char16_t>(code));
        }
    }
    return units;
}

void appendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (code >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

std::string utf16ToUtf8(std::u16string_view units) {
    std::string text;
    text.reserve(units.size());
    for (size_t i = 0; i < units.size(); ++i) {
        char32_t unit = units[i];
        bool high = unit >= 0xD800 && unit <= 0xDBFF;
        bool low = unit >= 0xDC00 && unit <= 0xDFFF;
        // D83D DE00 joins back into 0x10000 + 0xF400 + 0x200 = U+1F600, and the increment below
        // consumes the second unit. A surrogate without its partner is replaced, since UTF-8
        // cannot encode one.
        if (high && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            char32_t next = units[++i];
            appendUtf8(text, 0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00));
        } else if (high || low) {
            appendUtf8(text, kReplacement);
        } else {
            appendUtf8(text, unit);
        }
    }
    return text;
}

}  // namespace

jstring newJavaString(JNIEnv* env, std::string_view utf8) {
    std::u16string units = utf8ToUtf16(utf8);
    // jsize is signed and narrower than size_t on 64-bit platforms, so a longer text would wrap in
    // the cast; this null comes with no Java exception raised here.
    if (units.size() > static_cast<size_t>(std::numeric_limits<jsize>::max())) return nullptr;
    return env->NewString(reinterpret_cast<const jchar*>(units.data()),
                          static_cast<jsize>(units.size()));
}

std::string fromJavaString(JNIEnv* env, jstring text) {
    if (!text) return {};
    jsize length = env->GetStringLength(text);
    std::u16string units(static_cast<size_t>(length), u'\0');
    // Copies into our own buffer, so there is nothing to release afterwards; the explicit length
    // keeps embedded zero characters.
    env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(units.data()));
    return utf16ToUtf8(units);
}

}  // namespace platform
