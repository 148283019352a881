// What the actions need of a selection: its components, cleared and
// refilled. The view layer's composite selection implements it.
#pragma once

#include <vector>

class RComponentDocument;

class IComponentSelection
{
public:
    virtual ~IComponentSelection() = default;

    virtual std::vector<RComponentDocument*> GetSelectedComponents() const = 0;
    virtual void UnselectAll() = 0;
    virtual void Select(RComponentDocument* component) = 0;
    virtual void Unselect(RComponentDocument* component) = 0;
};
