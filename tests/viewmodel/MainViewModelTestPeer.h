/*
 * Each static method passes its arguments straight to the MainViewModel function of the same name
 * and returns that function's result. The peer holds no state, so the calls need no order.
 */
#pragma once
// Reaches the view model's class-level helpers from the tests.
#include "viewmodel/MainViewModel.h"

namespace Quorvane {

class MainViewModelTestPeer {
public:
    static void UpdateList(StringList& list, const std::vector<std::string>& newData)
    {
        MainViewModel::UpdateList(list, newData);
    }
    static SeriesArrayPtr CreateGaugeSeries(const BrushPtr& initialColor)
    {
        return MainViewModel::CreateGaugeSeries(initialColor);
    }
    static void UpdateSeriesColor(const SeriesArray& series, double value, const BrushPtr& normalColor)
    {
        MainViewModel::UpdateSeriesColor(series, value, normalColor);
    }
};

} // namespace Quorvane
