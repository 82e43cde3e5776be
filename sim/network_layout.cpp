#include "sim/network_layout.h"

#include <algorithm>
#include <new>
#include <optional>

#include "il/checker.h"
#include "model/text_field.h"

namespace sim {

namespace {

using model::Cell;

void set(Cell& cell, int id, const std::string& name, const std::string& parameter) {
    cell.id = static_cast<std::int16_t>(id);
    model::set_field_text(cell.name, name);
    model::set_field_text(cell.parameter, parameter);
}

bool is_parallel(const Term& term) {
    return term.kind == Term::Kind::parallel;
}

bool has_inverter(const Series& series) {
    return std::any_of(series.begin(), series.end(), [](const Term& term) {
        return term.kind == Term::Kind::inverter ||
               std::any_of(term.branches.begin(), term.branches.end(), has_inverter);
    });
}

// ---------------------------------------------------------------- one row

// Parallel groups of single contacts and nothing deeper: what one row with
// parallel contacts below it holds.
bool fits_one_row(const Series& power) {
    for (const Term& term : power) {
        for (const Series& branch : term.branches) {
            if (branch.size() != 1 || branch.front().kind != Term::Kind::contact) return false;
        }
    }
    return true;
}

// The series on one row, each group's further contacts as parallel contacts
// below its first, a wire between two groups side by side (parallel
// contacts may not touch); nothing when that is wider than nine columns.
std::optional<std::vector<CellRow>> one_row(const Series& power) {
    std::size_t height = 1;
    for (const Term& term : power) height = std::max(height, term.branches.size());
    std::vector<CellRow> rows(height, CellRow{});
    int column = 0;
    bool last_parallel = false;
    for (const Term& term : power) {
        const bool parallel = is_parallel(term);
        if (parallel && last_parallel) set(rows[0][column++], model::kHorizontalWire, "", "");
        if (column >= model::kOutputColumn) return std::nullopt;
        if (term.kind == Term::Kind::inverter) {
            set(rows[0][column], model::kPowerInverter, "", "");
        } else if (!parallel) {
            set(rows[0][column], term.leaf.kind, term.leaf.operand, "");
        } else {
            for (std::size_t k = 0; k < term.branches.size(); ++k) {
                const Leaf& leaf = term.branches[k].front().leaf;
                set(rows[k][column], leaf.kind + (k == 0 ? 0 : 1), leaf.operand, "");
            }
        }
        ++column;
        last_parallel = parallel;
    }
    for (; column < model::kOutputColumn; ++column)
        set(rows[0][column], model::kHorizontalWire, "", "");
    return rows;
}

// ---------------------------------------------------------------- steps down

struct Point {
    int x;    // column of the node: the left edge of cell x
    int row;  // from the network's first row
};

// Each parallel is entered through a bare link on the row of the power that
// enters it and its branches lie one under the other below that row, each
// first cell joined to the entry by links down its column and each last
// joined to the exit by bare links right of the branches; the series goes on
// from the last branch's row, so a block always ends on its lowest row.
// Every run of cells in a row is bounded by a bare link, column 0 or the
// output, so no contact or wire has an empty neighbour, and a linked
// contact has a bare link on its left: the checker's rules then hold. The
// bare links bounding a branch's start join nodes that nothing powers and
// nothing reads.
class Steps {
  public:
    std::vector<CellRow> rows;
    bool fits = true;        // every cell went where it had to
    bool links_pass = true;  // no link had to go down past a wire or inverter

    Point series(const Series& series, Point at) {
        for (const Term& term : series) at = this->term(term, at);
        return at;
    }

    void put(Point at, int id, const std::string& name, const std::string& parameter) {
        Cell& cell = this->at(at);
        if (cell.id != model::kEmptyCell) fits = false;
        set(cell, id, name, parameter);
    }

  private:
    Cell& at(Point at) {
        if (static_cast<std::size_t>(at.row) >= rows.size()) rows.resize(at.row + 1, CellRow{});
        return rows[at.row][at.x];
    }

    Point term(const Term& term, Point at) {
        if (is_parallel(term)) return parallel(term, at);
        if (term.kind == Term::Kind::inverter)
            put(at, model::kPowerInverter, "", "");
        else
            put(at, term.leaf.kind, term.leaf.operand, "");
        return {at.x + 1, at.row};
    }

    // The rail powers every row: branches from column 0 need no entry links.
    Point parallel(const Term& term, Point at) {
        const int width = series_width({term});
        const bool from_rail = at.x == 0;
        int next = at.row;
        if (!from_rail) {
            link(at);
            ++next;
        }
        int last_start = next, first_end = -1, last_end = -1;
        for (const Series* branch : in_layout_order(term.branches)) {
            if (!from_rail) bound({at.x - 1, next});
            last_start = next;
            Point end = series(*branch, {at.x, next});
            for (; end.x < at.x + width; ++end.x) put(end, model::kHorizontalWire, "", "");
            if (first_end < 0) first_end = end.row;
            last_end = end.row;
            next = static_cast<int>(rows.size());
        }
        if (!from_rail) {
            for (int row = at.row; row < last_start; ++row) link({at.x, row});
        }
        for (int row = first_end; row < last_end; ++row) link({at.x + width, row});
        return {at.x + width, last_end};
    }

    // An inverter or a wire cannot carry the entry's link down past it, so a
    // branch whose first column holds one comes last (the order of an OR is
    // free).
    static std::vector<const Series*> in_layout_order(const std::vector<Series>& branches) {
        std::vector<const Series*> order;
        order.reserve(branches.size());
        for (const Series& branch : branches) order.push_back(&branch);
        std::stable_partition(order.begin(), order.end(),
                              [](const Series* branch) { return !starts_unlinkable(*branch); });
        return order;
    }

    static bool starts_unlinkable(const Series& series) {
        if (series.empty()) return true;  // the plain connection: a wire
        const Term& first = series.front();
        return first.kind == Term::Kind::inverter ||
               std::any_of(first.branches.begin(), first.branches.end(), starts_unlinkable);
    }

    // A link at the left edge of the cell: a bare one in an empty cell, or
    // the contact there carrying it.
    void link(Point at) {
        Cell& cell = this->at(at);
        const int id = model::element_id(cell.id);
        if (id == model::kEmptyCell)
            cell.id = model::kVerticalLink;
        else if (model::is_series_contact(id))
            cell.id = static_cast<std::int16_t>(model::with_link(id));
        else if (id != model::kVerticalLink &&
                 !(id > model::kVerticalLink && model::is_series_contact(model::base_kind(id))))
            links_pass = false;  // a wire or inverter has no linked form here
    }

    // The bare link that bounds a run of cells starting right of it.
    void bound(Point at) {
        Cell& cell = this->at(at);
        if (cell.id == model::kEmptyCell)
            cell.id = model::kVerticalLink;
        else if (cell.id != model::kVerticalLink)
            fits = false;
    }
};

bool carries_link(const CellRow& row) {
    return std::any_of(row.begin(), row.end(),
                       [](const Cell& cell) { return model::has_link(cell.id); });
}

bool is_parallel_contact_at(const CellRow& row, int x) {
    return x >= 0 && x < model::kGridColumns &&
           model::is_parallel_contact(model::base_kind(row[x].id));
}

// Links the row to the row below where nothing passes power into the link
// nor takes it: an empty cell (not beside a parallel contact, which stands
// alone in its row) or else the output. False when there is neither.
bool link_down(CellRow& row) {
    for (int x = 0; x < model::kOutputColumn; ++x) {
        if (row[x].id == model::kEmptyCell && !is_parallel_contact_at(row, x - 1) &&
            !is_parallel_contact_at(row, x + 1)) {
            row[x].id = model::kVerticalLink;
            return true;
        }
    }
    Cell& output = row[model::kOutputColumn];
    if (!model::is_output(output.id)) return false;
    output.id = static_cast<std::int16_t>(model::with_link(output.id));
    return true;
}

}  // namespace

Series either(std::vector<Series> branches) {
    const auto rail = std::find_if(branches.begin(), branches.end(),
                                   [](const Series& branch) { return branch.empty(); });
    const bool from_rail = rail != branches.end();
    if (from_rail) {
        // p | p x = p, but p | !p is not p: only branches without an
        // inverter are taken into the plain connection.
        if (std::none_of(branches.begin(), branches.end(), has_inverter)) return {};
        branches.erase(std::remove_if(branches.begin(), branches.end(),
                                      [](const Series& branch) { return branch.empty(); }),
                       branches.end());
    }
    std::vector<Series> grouped;
    std::vector<bool> taken(branches.size(), false);
    for (std::size_t k = 0; k < branches.size(); ++k) {
        if (taken[k]) continue;
        std::vector<Series> tails;
        for (std::size_t j = k; j < branches.size(); ++j) {
            if (taken[j] || !(branches[j].front() == branches[k].front())) continue;
            taken[j] = true;
            tails.emplace_back(branches[j].begin() + 1, branches[j].end());
        }
        Series branch{branches[k].front()};
        const Series rest = tails.size() == 1 ? tails.front() : either(std::move(tails));
        branch.insert(branch.end(), rest.begin(), rest.end());
        grouped.push_back(std::move(branch));
    }
    if (from_rail) grouped.emplace_back();
    if (grouped.size() == 1) return grouped.front();
    Term parallel{.kind = Term::Kind::parallel, .leaf = {}, .branches = {}};
    for (Series& branch : grouped) {
        if (branch.size() == 1 && is_parallel(branch.front())) {
            for (Series& inner : branch.front().branches) parallel.branches.push_back(inner);
        } else {
            parallel.branches.push_back(std::move(branch));
        }
    }
    return Series{parallel};
}

int series_width(const Series& series) {
    int width = 0;
    for (const Term& term : series) {
        int widest = 1;
        for (const Series& branch : term.branches) widest = std::max(widest, series_width(branch));
        width += widest;
    }
    return width;
}

std::variant<std::vector<CellRow>, std::string> lay_out_network(const Series& power,
                                                                const OutputCell& output) {
    if (series_width(power) > model::kOutputColumn) return std::string(kTooWide);
    std::optional<std::vector<CellRow>> rows;
    if (fits_one_row(power)) rows = one_row(power);
    if (rows) {
        set((*rows)[0][model::kOutputColumn], output.id, output.name, output.parameter);
    } else {
        Steps steps;
        Point end = steps.series(power, {0, 0});
        for (; end.x < model::kOutputColumn; ++end.x)
            steps.put(end, model::kHorizontalWire, "", "");
        steps.put(end, output.id, output.name, output.parameter);
        if (!steps.links_pass)
            return std::string(
                "two of its parallel branches begin with a NOT block or a plain connection, "
                "and the grid's links go down past neither");
        if (!steps.fits || static_cast<std::size_t>(end.row) + 1 != steps.rows.size())
            return std::string("its network has no layout on the grid");
        rows = std::move(steps.rows);
    }
    const model::RowList list = row_list(*rows);
    if (const il::BrokenRule broken = il::find_broken_rule(list.get()); broken.rule != 0)
        return "its network has no layout the checker accepts (" + il::where_and_why(broken) + ")";
    return *std::move(rows);
}

bool append_network(std::vector<CellRow>& grid, const std::vector<CellRow>& network, bool joined) {
    if (!grid.empty()) {
        if (joined) {
            // Through a row of its own whose link stands on the rail.
            if (!carries_link(grid.back()) && !link_down(grid.back())) return false;
            grid.emplace_back();
            grid.back()[0].id = model::kVerticalLink;
        } else if (carries_link(grid.back())) {
            grid.emplace_back();  // an empty row keeps the networks apart
        }
    }
    grid.insert(grid.end(), network.begin(), network.end());
    return true;
}

model::RowList row_list(const std::vector<CellRow>& rows) {
    model::RowList head = model::numbered_rows(static_cast<int>(rows.size()));
    if (!head && !rows.empty()) throw std::bad_alloc();
    model::Row* row = head.get();
    for (const CellRow& cells : rows) {
        std::copy(cells.begin(), cells.end(), row->cells);
        row = row->next;
    }
    return head;
}

}  // namespace sim
