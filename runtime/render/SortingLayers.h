#pragma once
#include <set>
#include <string>
#include <vector>

namespace tt {

// The game's sorting layers, back to front. A sprite's layer decides before its sorting order.
class SortingLayers {
public:
    static SortingLayers& instance();
    // Reads a JSON list of layer names; "Default" must be among them. A bad file is logged and keeps the current list.
    bool load(const std::string& path);
    void setNames(std::vector<std::string> names);
    const std::vector<std::string>& names() const { return names_; }
    // Position of the layer, back to front. An unknown name counts as "Default" (warned about once).
    int index(const std::string& name);

private:
    std::vector<std::string> names_{"Default"};
    int defaultIndex_ = 0;
    std::set<std::string> warned_;
};

}  // namespace tt
