#pragma once

#include "xmmswire.h"

class Player;

// Carries out one remote call on the player and writes its results; false
// when the arguments do not fit the call.
bool runCommand(Player& player, xmmswire::Op op, xmmswire::Reader& args, xmmswire::Writer& reply);
