#pragma once
// LAYER's dialog road and the hook "key_kvedLayerDialog": the modal layer
// manager on the working drawing. Nothing opens without stratares (its
// loader prints the error line).

#pragma GCC visibility push(hidden)

// The dialog's result: IDOK, IDCANCEL, or -1 when it did not open.
long long runLayerManager();

#pragma GCC visibility pop
