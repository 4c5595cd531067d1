// DPIStagesRecord: the working copy of a profile's sensitivity stages that the DPI stages
// popup edits; the page copies it back only when the user confirms.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct DPIStage {
    uint32_t dpi{0};
    uint32_t dpiX{0};
    uint32_t dpiY{0};
    bool separate{false};
    bool current{false};
    bool enabled{false};
};

struct DPIStagesRecord {
    uint32_t minDPI{0};
    uint32_t maxDPI{0};
    uint32_t step{1};
    int count{1};
    // 1-based.
    int active{1};
    std::vector<DPIStage> stages;

    // The stage marked current, counting from 0; -1 when none is.
    int CurrentIndex() const {
        for (std::size_t i = 0; i < stages.size(); ++i)
            if (stages[i].current)
                return static_cast<int>(i);
        return -1;
    }
    void MakeCurrent(int index) {
        for (std::size_t i = 0; i < stages.size(); ++i)
            stages[i].current = static_cast<int>(i) == index;
        active = index + 1;
    }
};
