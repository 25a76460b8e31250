// reziz-spice-decks: writes the ngspice decks of the pedal's stages and of the whole chain,
// from the stages' netlist tables at given control settings, for a look with ngspice by hand.
//   reziz-spice-decks <folder> [rate gain low high middle midFreq]
// Writes b1.cir ... b5.cir (AC sweep and operating point) and chain.cir (a 440 Hz, 0.1 V sine
// burst); `ngspice b1.cir` then shows the analysis that the comparison tests run in batch.
#include "tests/ngspice/chain_deck.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace
{
using namespace reziz;
using namespace reziz::spice;

const char* options = "TEMP=27 TNOM=27 gmin=1e-18 reltol=1e-7 abstol=1e-12 vntol=1e-9";

bool write (const std::string& file, const std::string& text)
{
    std::ofstream out (file);
    out << text;
    return static_cast<bool> (out);
}

std::string acDeck (const StageCircuit& circuit)
{
    Deck deck (std::string ("stage ") + circuit.netlist->stage);
    const std::string out = deck.addStage (circuit, circuit.netlist->stage, Drive::source ("DC 0 AC 1"));
    return deck.text (options, { "op", "print v(" + out + ")", "ac dec 20 10 40k" }, "ac.txt", "v(" + out + ")");
}
} // namespace

int main (int argc, char** argv)
{
    if (argc != 2 && argc != 8)
    {
        std::fprintf (stderr, "usage: %s <folder> [rate gain low high middle midFreq]\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    const auto arg = [&] (int k, double otherwise) { return argc == 8 ? std::atof (argv[k]) : otherwise; };
    const double rate = arg (2, 176400.0);
    const Controls controls { "given", arg (3, 5.0), arg (4, 5.0), arg (5, 5.0), arg (6, 5.0), arg (7, 5.0) };
    const auto chain = committedChain (rate, controls);

    bool ok = write (folder + "/b1.cir", acDeck (circuitOf (chain->b1)));
    ok = write (folder + "/b2.cir", acDeck (circuitOf (chain->b2))) && ok;
    ok = write (folder + "/b3.cir", acDeck (circuitOf (chain->b3))) && ok;
    ok = write (folder + "/b4.cir", acDeck (circuitOf (chain->b4))) && ok;
    ok = write (folder + "/b5.cir", acDeck (circuitOf (chain->b5))) && ok;
    Deck deck ("chain");
    const std::string out = addChain (deck, *chain, Drive::source ("DC 0 SIN(0 0.1 440)"));
    ok = write (folder + "/chain.cir", deck.text (std::string (options) + " method=trap", { "tran 1e-6 20e-3 0 1e-6" },
                                                  "chain.txt", "v(" + out + ")"))
      && ok;
    if (! ok)
        std::fprintf (stderr, "reziz-spice-decks: cannot write into %s\n", folder.c_str());
    return ok ? 0 : 1;
}
