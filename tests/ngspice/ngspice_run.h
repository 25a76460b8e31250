// Runs ngspice in batch mode on a deck in a folder of its own and reads back the columns the
// deck wrote with wrdata. Bounded in time (coreutils' timeout), and honest about failures:
// ngspice can end a transient early ("timestep too small") and still exit 0, so the log and
// the length of the result are checked, not only the exit code.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace reziz::spice
{
struct Result
{
    bool ok = false;
    std::string failure;          // why ok is false
    std::string log;              // ngspice's own output
    std::vector<std::string> names;
    std::vector<std::vector<double>> rows;

    // Why the run failed, with the end of the log, for a test's failure message.
    std::string report() const { return failure + "\n" + (log.size() > 1500 ? log.substr (log.size() - 1500) : log); }

    std::size_t column (const std::string& name) const
    {
        for (std::size_t k = 0; k < names.size(); ++k)
            if (names[k] == name)
                return k;
        throw std::runtime_error ("no column " + name + " in the simulator's output");
    }
};

// A scratch folder removed with the object.
class ScratchFolder
{
public:
    ScratchFolder()
    {
        const char* base = std::getenv ("TMPDIR");
        std::string pattern = std::string (base != nullptr && *base != '\0' ? base : "/tmp") + "/reziz-spice-XXXXXX";
        std::vector<char> name (pattern.begin(), pattern.end());
        name.push_back ('\0');
        if (mkdtemp (name.data()) == nullptr)
            throw std::runtime_error ("cannot create a scratch folder from " + pattern);
        path = name.data();
    }
    ~ScratchFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all (path, ignored);
    }
    ScratchFolder (const ScratchFolder&) = delete;
    ScratchFolder& operator= (const ScratchFolder&) = delete;

    std::filesystem::path path;
};

inline std::string readFile (const std::filesystem::path& file)
{
    std::ifstream in (file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Writes `deck` as deck.cir, runs ngspice on it and parses `dataFile` (a header of vector names,
// then rows of numbers; complex vectors give two columns of one name, real then imaginary).
inline Result runNgspice (const std::string& deck, const std::string& dataFile = "out.txt", int timeoutSeconds = 120)
{
    ScratchFolder folder;
    {
        std::ofstream out (folder.path / "deck.cir");
        out << deck;
    }
    const std::string command = "cd '" + folder.path.string() + "' && timeout " + std::to_string (timeoutSeconds)
                              + " ngspice -b deck.cir -o log.txt > stdout.txt 2>&1";
    const int status = std::system (command.c_str());

    Result result;
    result.log = readFile (folder.path / "log.txt") + readFile (folder.path / "stdout.txt");
    if (status != 0)
    {
        result.failure = "ngspice ended with status " + std::to_string (status) + " (124 is the time limit)";
        return result;
    }
    for (const char* sign : { "timestep too small", "Error", "error:", "singular matrix" })
        if (result.log.find (sign) != std::string::npos)
        {
            result.failure = std::string ("ngspice reported \"") + sign + "\"";
            return result;
        }
    std::ifstream data (folder.path / dataFile);
    std::string header;
    if (! std::getline (data, header))
    {
        result.failure = "ngspice wrote no " + dataFile;
        return result;
    }
    std::istringstream names (header);
    for (std::string name; names >> name;)
        result.names.push_back (name);
    for (std::string line; std::getline (data, line);)
    {
        std::istringstream values (line);
        std::vector<double> row;
        for (double v; values >> v;)
            row.push_back (v);
        if (! row.empty())
            result.rows.push_back (std::move (row));
    }
    result.ok = ! result.rows.empty() && result.rows.front().size() == result.names.size();
    if (! result.ok)
        result.failure = "unreadable " + dataFile;
    return result;
}

// A transient that must reach `stopTime`, tried with the trapezoidal rule, then with Gear's
// method, then with Gear's method at a looser relative tolerance: each can give up on a stiff
// corner that another passes. `deckFor` gets the integration options for the .options line.
inline Result runTransient (const std::function<std::string (const std::string& integration)>& deckFor, double stopTime,
                            int timeoutSeconds = 120)
{
    Result last;
    for (const char* integration : { "reltol=1e-7 abstol=1e-12 vntol=1e-9 method=trap",
                                     "reltol=1e-7 abstol=1e-12 vntol=1e-9 method=gear",
                                     "reltol=1e-6 abstol=1e-12 vntol=1e-9 method=gear" })
    {
        last = runNgspice (deckFor (integration), "out.txt", timeoutSeconds);
        if (last.ok && last.rows.back()[0] < stopTime * (1.0 - 1e-9))
        {
            last.ok = false;
            last.failure = "the transient stopped at " + std::to_string (last.rows.back()[0]) + " s";
        }
        if (last.ok)
            return last;
        last.failure += std::string (" (") + integration + ")";
    }
    return last;
}
} // namespace reziz::spice
