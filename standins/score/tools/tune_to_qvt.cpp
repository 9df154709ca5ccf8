// tune-to-qvt IN OUT: writes the score of a tune in the compact form (see tune_text.h) as a score file.

#include "musicxml_reader.h"
#include "tune_text.h"

#include <cstdio>
#include <fstream>
#include <sstream>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: tune-to-qvt TUNE.txt SCORE.qvt\n");
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::fprintf(stderr, "tune-to-qvt: cannot read %s\n", argv[1]);
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string xml = pellomar::score::tuneToMusicXml(text.str());
    pellomar::score::ReadResult check = pellomar::score::readMusicXml(xml);
    if (!check.score) {
        std::fprintf(stderr, "tune-to-qvt: %s: %s\n", argv[1], check.error.c_str());
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary);
    out << xml;
    return out ? 0 : 1;
}
