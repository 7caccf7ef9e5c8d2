#include "programminfo.h"

#include "sprache.h"

std::string Versionsauskunft(const std::string& programm)
{
  return programm + " (ZYVsoft) " + ZyvVersionText + "\n" + ZyvCopyright + "\n" +
         Sprachtext(wLizenzhinweis) + "\n";
}
