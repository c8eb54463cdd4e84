/*
 * Translates a puzzle's clues into clauses and writes them as DIMACS text. FromClues gives the
 * first width * height variables to the cells, then passes each row and column to one LineEncoder,
 * which appends start variables and clauses to the shared formula. Rows and columns have separate
 * start variables and meet only in the cell variables, which ties the two directions together.
 */
#include "tools/levelmaker/CnfFormula.h"

#include <numeric>

namespace levelmaker {

namespace {

// variableCount doubles as the last number handed out, so the start variables of different lines
// stay distinct.
class LineEncoder {
public:
    explicit LineEncoder(CnfFormula& formula) : formula_(formula) {}

    // cellVariables: the variables of the line's cells in order.
    void Encode(const Clue& clue, const std::vector<int>& cellVariables)
    {
        const int n = static_cast<int>(cellVariables.size());
        const int k = static_cast<int>(clue.size());
        // starts[j][p - first[j]]: block j starts at cell p.
        std::vector<int> first(static_cast<std::size_t>(k));
        std::vector<std::vector<int>> starts(static_cast<std::size_t>(k));
        int before = 0;
        // The shortest line that holds the clue: its blocks plus one gap between neighbours.
        const int total = std::accumulate(clue.begin(), clue.end(), 0) + k - 1;
        for (int j = 0; j < k; ++j) {
            first[j] = before;
            // For {3, 1} in 7 cells total is 5: block 0 may start at 0 to 7 - 5 = 2, and block 1,
            // with before at 4, at 4 to 7 - 1 = 6.
            const int last = n - (total - before); // the latest start that leaves room for the rest
            for (int p = first[j]; p <= last; ++p)
                starts[j].push_back(++formula_.variableCount);
            before += clue[j] + 1;
        }
        for (int j = 0; j < k; ++j)
            ExactlyOne(starts[j]);
        for (int j = 0; j + 1 < k; ++j) {
            for (std::size_t a = 0; a < starts[j].size(); ++a) {
                const int p = first[j] + static_cast<int>(a);
                for (std::size_t b = 0; b < starts[j + 1].size(); ++b) {
                    const int q = first[j + 1] + static_cast<int>(b);
                    // Only neighbouring blocks are compared; the order of blocks further apart
                    // follows from theirs.
                    if (q < p + clue[j] + 1)
                        formula_.clauses.push_back({-starts[j][a], -starts[j + 1][b]});
                }
            }
        }
        for (int cell = 0; cell < n; ++cell) {
            // Reads "this cell is empty, or one of these blocks covers it". When no start covers
            // the cell the clause keeps its one literal and forces the cell empty, which is how an
            // empty clue clears its line.
            std::vector<int> coveredIf = {-cellVariables[cell]};
            for (int j = 0; j < k; ++j) {
                for (std::size_t a = 0; a < starts[j].size(); ++a) {
                    const int p = first[j] + static_cast<int>(a);
                    if (p <= cell && cell < p + clue[j]) {
                        coveredIf.push_back(starts[j][a]);
                        formula_.clauses.push_back({-starts[j][a], cellVariables[cell]});
                    }
                }
            }
            formula_.clauses.push_back(std::move(coveredIf));
        }
    }

private:
    void ExactlyOne(const std::vector<int>& variables)
    {
        // A block with no possible start adds an empty clause here, which makes the whole formula
        // unsatisfiable.
        formula_.clauses.push_back(variables);
        for (std::size_t a = 0; a < variables.size(); ++a) {
            for (std::size_t b = a + 1; b < variables.size(); ++b)
                formula_.clauses.push_back({-variables[a], -variables[b]});
        }
    }

    CnfFormula& formula_;
};

} // namespace

CnfFormula CnfFormula::FromClues(const Clues& clues)
{
    CnfFormula formula;
    // Set before any line is encoded, because the encoder numbers its start variables on from
    // here.
    formula.variableCount = clues.width * clues.height;
    LineEncoder encoder(formula);
    std::vector<int> line;
    for (int row = 0; row < clues.height; ++row) {
        line.clear();
        for (int column = 0; column < clues.width; ++column)
            line.push_back(row * clues.width + column + 1);
        encoder.Encode(clues.rows[row], line);
    }
    for (int column = 0; column < clues.width; ++column) {
        line.clear();
        for (int row = 0; row < clues.height; ++row)
            line.push_back(row * clues.width + column + 1);
        encoder.Encode(clues.columns[column], line);
    }
    return formula;
}

void CnfFormula::WriteDimacs(std::ostream& out) const
{
    out << "p cnf " << variableCount << ' ' << clauses.size() << '\n';
    for (const std::vector<int>& clause : clauses) {
        for (int literal : clause)
            out << literal << ' ';
        // 0 ends a clause, which is why variables count from 1.
        out << "0\n";
    }
}

} // namespace levelmaker
