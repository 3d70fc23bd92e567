#pragma once
// The one form every prompt of the command line takes, checked over a
// transcript (zarn's standard output): a prompt ends with ": " and the
// answer never touches it (no blank before the colon, one after it), a
// message ends its line (the prompt after it starts a new one), no empty
// line stands before a prompt, no empty default "<>", no list of names in
// typographic quotes and no path in Windows form.
#include <string>
#include <vector>

// The lines of the transcript that break the form, each with the rule it
// breaks ("LINE  <- RULE"); none when every line keeps it.
std::vector<std::string> zarnPromptFormFaults(const std::string& transcript);
