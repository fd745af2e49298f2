/*
 * Resolves names to the tables and slices held by tablesSeries(), and runs a blank-separated list
 * of them in order on one value and rate, as the value tests do. uniteDernierChiffre gives those
 * tests their tolerance.
 */
#include "series/support/registre.h"
#include "support/nombres_texte.h"

#include <cmath>
#include <cstdlib>
#include <string>

const TableSerie* tableNommee(std::string_view nom)
{
    // Table names are searched first, so when a name matches both a table and a slice, evaluerNoms
    // runs the whole table.
    for (const TableSerie* table : tablesSeries())
        if (nom == table->nom)
            return table;
    return nullptr;
}

OperationSerie operationNommee(std::string_view nom)
{
    for (const TableSerie* table : tablesSeries())
        for (std::size_t i = 0; i < table->operations.size(); ++i)
            if (nom == table->nomsOperations[i])
                return table->operations[i];
    return nullptr;
}

Somme evaluerNoms(std::string_view noms, double T, double S, double dS)
{
    std::size_t debut = 0;
    while (debut < noms.size()) {
        std::size_t fin = noms.find(' ', debut);
        if (fin == std::string_view::npos)
            fin = noms.size();
        const std::string_view nom = noms.substr(debut, fin - debut);
        debut = fin + 1;
        // Two blanks in a row, or a leading blank, give an empty name, which is skipped.
        if (nom.empty())
            continue;
        if (const TableSerie* table = tableNommee(nom)) {
            for (OperationSerie operation : table->operations)
                operation(T, S, dS);
        } else if (OperationSerie operation = operationNommee(nom)) {
            operation(T, S, dS);
        } else {
            // An unknown name stops the whole test program at once.
            std::abort();
        }
    }
    return {S, dS};
}

double uniteDernierChiffre(std::string_view texte)
{
    const std::string t(texte);
    const auto e = t.find_first_of("eE");
    const std::string mantisse = t.substr(0, e);
    const int exposant = e == std::string::npos ? 0 : int(nombreTexte(std::string_view(t).substr(e + 1)));
    const auto point = mantisse.find('.');
    // For "2.50e-3" there are two decimals and the exponent is -3, so the unit is 10^(-3-2) =
    // 1e-5. A text with neither a point nor an exponent gives 1.
    const int decimales = point == std::string::npos ? 0 : int(mantisse.size() - point - 1);
    return std::pow(10.0, exposant - decimales);
}
