// The common base of the criteria a browser fills and hands to a searcher;
// each search collection accepts only its own criteria class.
#pragma once

class RSearchCriteria
{
public:
    virtual ~RSearchCriteria() = default;
};
