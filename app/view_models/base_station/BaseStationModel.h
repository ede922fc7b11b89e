#pragma once

#include <initializer_list>

// The model-code terms of the base-station gates: which documents, queries and controls the
// room's base station offers. Demo mode, the network and the address are the link's checks
// (BaseStationLink).
namespace BaseStationModel {
// The session's model code is one of the codes, whatever the case (whole text, no trimming).
bool isModel(std::initializer_list<const char *> codes);
// "RQ-2K" or "Q-2K": the audio system with Bluetooth and the option documents while online.
bool isCorvel();
// "RQ-410".
bool isRq410();
} // namespace BaseStationModel
