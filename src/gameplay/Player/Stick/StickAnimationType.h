// How a change of the stick's length is shown.
#pragma once
#include <cstdint>

enum class StickAnimationType : std::int32_t { None = 0, PieceByPiece = 1, WholeCut = 2 };
