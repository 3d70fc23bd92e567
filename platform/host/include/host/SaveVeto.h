#pragma once
// The host's save-veto check: before a drawing is saved the host asks its
// save reactors whether the save may go ahead. A program that saves
// drawings of its own (the drawing comparison saves both drawings it
// compared) turns the check off for the time of its saves with a
// KvDbDisableCheckSaveVeto on the stack; the check is on again when the
// last guard goes. The stand-in has no save reactors: the check is a state
// that tests read.
class KvDbDisableCheckSaveVeto {
public:
    KvDbDisableCheckSaveVeto();
    ~KvDbDisableCheckSaveVeto();
    KvDbDisableCheckSaveVeto(const KvDbDisableCheckSaveVeto&) = delete;
    KvDbDisableCheckSaveVeto& operator=(const KvDbDisableCheckSaveVeto&) = delete;
};

// Whether the check is on: no guard lives.
bool kvdbIsCheckSaveVetoOn();
