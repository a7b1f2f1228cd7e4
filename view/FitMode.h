#pragma once

// How a picture is fitted into the view; the numbers are the fit box's items and the values the
// settings file stores.
enum class FitMode : int { Manual = 0, ActualSize = 1, FitWidth = 2, FitHeight = 3, FitInside = 4 };
