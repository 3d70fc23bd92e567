#pragma once
// The host's layer drop-down on its toolbar: modules ask it to read the
// drawing's layers again after they changed them. Headless, it only counts
// the requests for tests.
void zarnUpdateLayerComb();
int zarnLayerCombUpdateCount();
