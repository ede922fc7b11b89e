#pragma once

#include <QString>

#include <initializer_list>
#include <optional>

// The conditions every base-station request is gated on, read at the moment a request reaches
// them: demo mode, the network, the stored base-station address and the model code.
namespace BaseStationGate {
bool isDemo();
bool isOnline();

// The stored base-station address when it is a canonical IPv4 literal. An empty one is simply
// absent; any other text is absent too, and a diagnostic line says why.
std::optional<QString> hostAddress();

// The model code equals one of the codes when both are in lower case (whole text, no trimming).
bool isModel(std::initializer_list<const char *> codes);
// "RQ-2K" or "Q-2K": the audio system with Bluetooth and the option documents while online.
bool isCorvel();
// "RQ-410".
bool isRq410();
} // namespace BaseStationGate
