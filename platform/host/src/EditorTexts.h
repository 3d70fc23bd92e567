/*
 * Gathers message texts as compile-time constants, each paired with its own number, so that
 * prompts and drags word the same refusal alike. The refusals begin with a newline to start on a
 * fresh line.
 */
#pragma once
// The editor's own messages, shared by its prompts and its drags.
#include <host/HostText.h>

namespace zarn::host::editortext {

inline constexpr ZarnHostText kCancelled = {46000, L"*Cancel*"};
inline constexpr ZarnHostText kRequiresValue = {46001, L"\nRequires a value."};
inline constexpr ZarnHostText kRequiresNonzero = {46002, L"\nRequires a nonzero value."};
inline constexpr ZarnHostText kRequiresNonNegative = {46003, L"\nRequires a non-negative value."};
inline constexpr ZarnHostText kRequiresInteger = {46004, L"\nRequires an integer value."};
inline constexpr ZarnHostText kRequiresShortInteger = {46005, L"\nRequires an integer between -32768 and 32767."};
inline constexpr ZarnHostText kRequiresReal = {46006, L"\nRequires a real value."};
inline constexpr ZarnHostText kRequiresDistance = {46007, L"\nRequires numeric distance or two points."};
inline constexpr ZarnHostText kRequiresAngle = {46008, L"\nRequires numeric angle or second point."};
inline constexpr ZarnHostText kInvalidPoint = {46009, L"\nInvalid point."};
inline constexpr ZarnHostText kPointOrKeyword = {46010, L"\nPoint or option keyword required."};
inline constexpr ZarnHostText kInvalidKeyword = {46011, L"\nInvalid option keyword."};
// A prompt, not a refusal: it ends in a colon and space because the answer follows on the same
// line.
inline constexpr ZarnHostText kSecondPoint = {46012, L"\nSpecify second point: "};
// Has to be formatted with one int, the limit; kIntegerBetween takes two, the lower bound first.
inline constexpr ZarnHostText kTextTooLong = {46013, L"\nRequires a text of at most %d characters."};
inline constexpr ZarnHostText kIntegerBetween = {46014, L"\nRequires an integer between %d and %d."};

}  // namespace zarn::host::editortext
