#pragma once
// The host's own texts (its prompts, messages and listings) in the user's
// language: each is an id of the host's resource library (zarnres) with its
// built-in English text, which is shown when the library or the id is missing.
//
//   constexpr ZarnHostText kSelectObjects = {46220, L"\nSelect objects: "};
//   kvedSSGet(..., kSelectObjects, ...);   // read where it is used
//
// The text is looked up each time it is used, so a test that switches the
// language sees the new one.

const wchar_t* zarnHostText(unsigned int id, const wchar_t* text);

struct ZarnHostText {
    unsigned int id;
    const wchar_t* text;  // the built-in English text

    // Where a text is wanted (a format, a prompt, a message); never pass the
    // object itself through a variadic argument list.
    operator const wchar_t*() const { return zarnHostText(id, text); }
    const wchar_t* c_str() const { return zarnHostText(id, text); }
};
