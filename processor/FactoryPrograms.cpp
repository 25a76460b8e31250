#include "processor/FactoryPrograms.h"

namespace reziz
{
// Stored character for character; hosts and saved projects may hold these texts.
const std::array<FactoryProgram, 9> factoryPrograms { {
    { "Default",
      R"(<DOZOR> </DOZOR>)" },
    { "Hard Rock",
      R"(<DOZOR last_program_id="0"><PARAM id="vq_gain" value="5"/><PARAM id="vq_high" value="6.400000095367432"/><PARAM id="vq_in" value="3.299999952316284"/><PARAM id="vq_low" value="6.400000095367432"/><PARAM id="vq_middle" value="9"/><PARAM id="vq_midfreq" value="2.5"/><PARAM id="vq_on" value="1"/><PARAM id="vq_out" value="5"/><PARAM id="ovrsampling_type" value="1"/><PARAM id="stereo_proc" value="0"/></DOZOR>)" },
    { "Over Drive",
      R"(<DOZOR last_program_id="0"><PARAM id="vq_gain" value="1.800000071525574"/><PARAM id="vq_high" value="1.800000071525574"/><PARAM id="vq_in" value="3.299999952316284"/><PARAM id="vq_low" value="1.800000071525574"/><PARAM id="vq_middle" value="8"/><PARAM id="vq_midfreq" value="4.900000095367432"/><PARAM id="vq_on" value="1"/><PARAM id="vq_out" value="5"/><PARAM id="ovrsampling_type" value="1"/><PARAM id="stereo_proc" value="0"/></DOZOR>)" },
    { "Heavy Metal",
      R"(<DOZOR last_program_id="0"><PARAM id="vq_gain" value="6"/><PARAM id="vq_high" value="8.90000057220459"/><PARAM id="vq_in" value="3.299999952316284"/><PARAM id="vq_low" value="9"/><PARAM id="vq_middle" value="3.400000095367432"/><PARAM id="vq_midfreq" value="6.300000190734863"/><PARAM id="vq_on" value="1"/><PARAM id="vq_out" value="5"/><PARAM id="ovrsampling_type" value="1"/><PARAM id="stereo_proc" value="0"/></DOZOR>)" },
    { "British Rock",
      R"(<DOZOR last_program_id="0"><PARAM id="vq_gain" value="4.5"/><PARAM id="vq_high" value="1e1"/><PARAM id="vq_in" value="3.299999952316284"/><PARAM id="vq_low" value="0"/><PARAM id="vq_middle" value="5e-1"/><PARAM id="vq_midfreq" value="6.300000190734863"/><PARAM id="vq_on" value="1"/><PARAM id="vq_out" value="5"/><PARAM id="ovrsampling_type" value="1"/><PARAM id="stereo_proc" value="0"/></DOZOR>)" },
    { "Rock & Roll",
      R"(<DOZOR last_program_id="0"><PARAM id="vq_gain" value="1.800000071525574"/><PARAM id="vq_high" value="8.199999809265137"/><PARAM id="vq_in" value="3.299999952316284"/><PARAM id="vq_low" value="0"/><PARAM id="vq_middle" value="6"/><PARAM id="vq_midfreq" value="5"/><PARAM id="vq_on" value="1"/><PARAM id="vq_out" value="5"/><PARAM id="ovrsampling_type" value="1"/><PARAM id="stereo_proc" value="0"/></DOZOR>)" },
    { "Fuzz",
      R"(<DOZOR last_program_id="0"><PARAM id="vq_gain" value="5"/><PARAM id="vq_high" value="7"/><PARAM id="vq_in" value="3.299999952316284"/><PARAM id="vq_low" value="5"/><PARAM id="vq_middle" value="8.100000381469727"/><PARAM id="vq_midfreq" value="8.300000190734863"/><PARAM id="vq_on" value="1"/><PARAM id="vq_out" value="5"/><PARAM id="ovrsampling_type" value="1"/><PARAM id="stereo_proc" value="0"/></DOZOR>)" },
    { "Rock One",
      R"(<DOZOR last_program_id="0"><PARAM id="vq_gain" value="5.400000095367432"/><PARAM id="vq_high" value="5"/><PARAM id="vq_in" value="3.299999952316284"/><PARAM id="vq_low" value="5.900000095367432"/><PARAM id="vq_middle" value="0"/><PARAM id="vq_midfreq" value="0"/><PARAM id="vq_on" value="1"/><PARAM id="vq_out" value="5"/><PARAM id="ovrsampling_type" value="1"/><PARAM id="stereo_proc" value="0"/></DOZOR>)" },
    { "Rock Two",
      R"(<DOZOR last_program_id="0"><PARAM id="vq_gain" value="4.300000190734863"/><PARAM id="vq_high" value="5"/><PARAM id="vq_in" value="3.299999952316284"/><PARAM id="vq_low" value="8.100000381469727"/><PARAM id="vq_middle" value="5.900000095367432"/><PARAM id="vq_midfreq" value="1e1"/><PARAM id="vq_on" value="1"/><PARAM id="vq_out" value="5"/><PARAM id="ovrsampling_type" value="1"/><PARAM id="stereo_proc" value="0"/></DOZOR>)" },
} };
} // namespace reziz
