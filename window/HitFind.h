#pragma once
// A hit opened from the search results shows the query on its page: once the
// page is loaded, the browser's own find looks for the query, which scrolls
// the page to its first occurrence and marks it.
#include <string>

class TEmbeddedWB;

class THitFind {
  public:
    // The result list now holds the hits of this query; `markAll`: the
    // opened page marks every occurrence, not only the first.
    void ResultsFor(const std::string& query, bool markAll = false) {
        query_ = query;
        markAll_ = markAll;
    }
    // A hit from the list is being opened.
    void HitOpened() { pending_ = query_; }
    // A page has loaded: the query of a hit just opened is looked for on it,
    // once.
    void DocumentComplete(TEmbeddedWB& browser);

  private:
    std::string query_;
    std::string pending_;
    bool markAll_ = false;
};
