#pragma once

#include <QString>

#include <initializer_list>

// The base station's model code as "#WHO[];" reports it; every comparison ignores case.
namespace ModelCode {
// The campus and classroom models "RQ-2K" and "Q-2K", which take the option commands for
// Bluetooth and report a pairing state.
bool isCorvel(const QString &model);
// The model is one of the given codes.
bool isOneOf(const QString &model, std::initializer_list<const char *> codes);
} // namespace ModelCode
