#pragma once
// A plan on a loan as tables of texts: its rows by installment or by year, the list of its changes,
// and its summary beside the loan as it stands and the other option. The schedule window shows them
// a cell at a time, the exports and the printed pages write them whole, all from here. A row becomes
// texts only when one of its cells is asked for, so a plan of 9999 rows costs only what is shown.
#include <cstddef>
#include <vector>

#include "loan/captions.h"
#include "loan/plan.h"
#include "runtime/text.h"

namespace morvelin {

// What a cell holds, for a writer that writes some cells its own way (a decimal sign, a unit).
enum class CellKind { Whole, Day, Money, Percent, Words };

struct Cell {
    Text text;
    CellKind kind = CellKind::Words;
    Text before = {};  // words written before the figure ("extra interest ")

    bool operator==(const Cell&) const = default;
};

struct PlanColumn {
    ColumnCaption caption;
    CellKind kind;
};

// A small table, whole: its columns and its rows of cells.
struct TextTable {
    std::vector<ColumnCaption> columns;
    std::vector<std::vector<Cell>> rows;
};

// One year of a plan: the sums of its installments' payments, extra payments, interest and
// principal parts (exact decimals), and where the year ends.
struct PlanYear {
    int year = 0;
    int firstK = 0;
    int lastK = 0;
    Text payment;
    Text extra;
    Text charge;
    Text interest;
    Text principal;
    Text outstanding;  // the principal still owed after the year's last installment
    Text rate;         // the yearly percent in force for that installment
};

// The plan's rows summed by the year of each installment, as the schedule's years are.
std::vector<PlanYear> planYears(const PlanResult& plan, const Text& perYear);

// The changes of `plan` in its order: after which installment each acts and its date (with
// `perYear` instalments a year), what it is, what it keeps, and whether it went into the figures or
// why not, as `states` say (nullptr: no figures yet, the last cells are empty).
TextTable planChanges(const Plan& plan, const Text& perYear, const std::vector<ChangeState>* states);

class PlanReport {
public:
    // `optionsToCome`: the comparison was taken in two steps (PlanComparer), its options are added later.
    PlanReport(const LoanFigures& loan, Plan plan, PlanComparison comparison, bool optionsToCome = false);

    const LoanFigures& loan() const { return loan_; }
    const Plan& plan() const { return plan_; }
    const PlanComparison& comparison() const { return comparison_; }
    const PlanResult& result() const { return comparison_.plan; }
    const std::vector<PlanYear>& years() const { return years_; }
    // Whether the rows have dates: a first date is set and the instalments a year allow them.
    bool dated() const { return dated_; }
    // Whether there is more to show than the schedule: changes, or dates.
    bool planned() const { return dated_ || !plan_.changes.empty(); }

    // The rows by installment (one an installment, from the first) or by year.
    const std::vector<PlanColumn>& columns(bool byYear) const { return byYear ? yearColumns_ : rowColumns_; }
    std::size_t rowCount(bool byYear) const { return byYear ? years_.size() : result().rows.size(); }
    Text cell(bool byYear, std::size_t row, std::size_t column) const;
    // Changes were applied after the row's installment (after one of the year's).
    bool marked(bool byYear, std::size_t row) const;
    // The row whose cell of `column` is the widest as written: for sums of money the one with the
    // most digits before the point (they are written with two decimals), else the longest text.
    std::size_t widestRow(bool byYear, std::size_t column) const;

    // The changes and what became of them (planChanges).
    TextTable changes() const { return planChanges(plan_, loan_.perYear, &result().changes); }
    // The summaries side by side, one row a figure: the loan as it stands, your plan, and for a plan
    // with changes the same changes all keeping the installment and all keeping the term ("..." in
    // each of their cells while they are still to come).
    TextTable summary() const;

    // The other options of a comparison taken in two steps, once their threads are done.
    void addOptions(PlanComparer& comparer) {
        comparer.addOptions(comparison_);
        optionsToCome_ = false;
    }

    enum class Field;

private:
    // The text a row keeps for `field`; nullptr for a field whose text is made when asked for.
    const Text* kept(bool byYear, std::size_t row, Field field) const;
    // The kinds of the applied changes acting at installments first to last, one bit a kind.
    unsigned kindsActing(int first, int last) const;

    LoanFigures loan_;
    Plan plan_;
    PlanComparison comparison_;
    InstalmentCalendar calendar_;
    bool dated_ = false;
    bool optionsToCome_ = false;
    std::vector<PlanYear> years_;
    std::vector<unsigned char> rowKinds_;  // by row: the kinds acting at it (kindsActing)
    std::vector<PlanColumn> rowColumns_;
    std::vector<Field> rowFields_;
    std::vector<PlanColumn> yearColumns_;
    std::vector<Field> yearFields_;
};

}  // namespace morvelin
