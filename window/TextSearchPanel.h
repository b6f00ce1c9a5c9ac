#pragma once
// The search panel of a book whose settings say mode=text: the text search's
// hits, ranked, listed as "Title (12)", and the text an opened hit's page
// marks. A book without mode=text never reaches this.
#include "book/BookTextSearch.h"

#include <functional>
#include <string>
#include <string_view>

namespace ui {
class TEdit;
class TListBox;
} // namespace ui

class TTextSearchPanel {
  public:
    // The [search] settings of the book.
    void Configure(const TextSearchSettings& settings) { settings_ = settings; }
    bool Active() const { return settings_.textMode; }

    // With mode=text the query field gives the query as typed (the system's
    // input encoding) and the result list holds UTF-8, as titles are in any
    // script; without it both keep the program's text, as they always did.
    void SetUpControls(ui::TEdit& queryEdit, ui::TListBox& resultList) const;

    // Takes the typed query (in the system's input encoding,
    // sys::TextCodePage); false when it holds no word, and nothing is
    // searched.
    bool SetQuery(const std::string& typed);

    // What an opened hit's page marks (every occurrence, scrolled to the
    // first), as the program's text: the query's first word or phrase; empty
    // when the book turns highlighting off.
    std::string HighlightText() const;

    // Searches every page of `image` and then lists the ranked hits: `onHit`
    // gets each line ("Title (12)", UTF-8) and entry name. When
    // the scan ends with an exception, the hits found before it are listed
    // and the exception goes on.
    using ListHit = std::function<void(const std::string& line, const std::string& name)>;
    void Search(std::string_view image, const ListHit& onHit,
                const std::function<void()>& pump) const;

  private:
    TextSearchSettings settings_;
    TextQuery query_;
};
