// The display file a run should write, put together from the file's rules:
// the colour code, the six header lines, the heading block, the data rows
// with their page breaks and the summary page. The test names the
// conferences that get rows, in their order.
#pragma once

#include <cstdint>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "shared/conf_record.h"
#include "shared/config_record.h"

namespace kesto::report::testing {

// Composes the expected display file as one string from a configuration, a security level, network
// names and the rows a test lists. ExpectedMenu::file joins the header, the headings, each row and
// the summary, and counts lines to place the page breaks. Headings and rows both walk codes() and
// take the description's width from desc_width(), which keeps their columns aligned. The small
// helpers supply fill characters, colour codes and numbers of fixed width; a negative fill length
// gives an empty string.
inline std::string n_of(int n, char c) { return std::string(static_cast<std::size_t>(n < 0 ? 0 : n), c); }
inline std::string sp(int n) { return n_of(n, ' '); }
inline std::string hz(int n) { return n_of(n, '\xC4'); }
inline const std::string kV = "\xB3";

// The remainder by 16 is the first digit and the quotient the second: 225 gives @X1E. The
// remainder has to stay below 8, as its digit table ends at 7. 255 is a case of its own.
inline std::string code(int x) {
  if (x == 255) return "@X0F";
  return std::string("@X") + "01234567"[x % 16] + "0123456789ABCDEF"[x / 16];
}

// A number through a template of `width` '#', with thousands commas when asked.
inline std::string picture(long long v, int width, bool commas = false) {
  // Commas are placed before the sign goes on, from the right: 1234567 becomes 1234,567 and then
  // 1,234,567.
  std::string digits = std::to_string(std::llabs(v));
  if (commas)
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<std::size_t>(at), ",");
  if (v < 0) digits = "-" + digits;
  // A number too wide is not cut but written whole behind a percent sign, so 1000 in three places
  // gives %1000 and pushes the rest of the line right.
  if (static_cast<int>(digits.size()) > width) return "%" + digits;
  return sp(width - static_cast<int>(digits.size())) + digits;
}

// Fill the fields first; the methods only read them. A level of 0 stands for a run without a
// security level.
struct ExpectedMenu {
  ConfigRecord c;
  double level = 0;
  // KESTO.NET records 1..n, 8 characters each; empty when there is no file.
  std::vector<std::string> nets;
  std::string date = "03/07/24";
  std::string time = "14:05 PM";
  std::string message1, message2;  // the copied lines, CR LF ended

  // Every other column counts its text and one separator, and DES counts 1 for the separator
  // closing the line. With all nine fields the total is 54, leaving 25: a separator and 24
  // characters of text. Without DES the result is 0.
  int desc_width() const {
    std::string sel = c.FieldSelection.str();
    int total = 0;
    for (int p = 0; p < 27; p += 3) {
      std::string code3 = sel.substr(static_cast<std::size_t>(p), 3);
      if (code3 == "   ") break;
      if (code3 == "NAM") total += 14;
      else if (code3 == "NET") total += 9;
      else if (code3 == "DES") total += 1;
      else if (code3 == "NUM" || code3 == "SCR" || code3 == "BLT" || code3 == "DIR" || code3 == "DOR" || code3 == "MSG") total += 5;
    }
    return sel.find("DES") == std::string::npos ? 0 : 79 - total;
  }
  std::vector<std::string> codes() const {
    std::vector<std::string> out;
    std::string sel = c.FieldSelection.str();
    for (int p = 0; p < 27; p += 3) {
      std::string code3 = sel.substr(static_cast<std::size_t>(p), 3);
      // The first blank code ends the list; later ones are not looked at.
      if (code3 == "   ") break;
      out.push_back(code3);
    }
    return out;
  }

  std::string header() const {
    bool on = c.MenuBox == 'Y';
    std::string b = code(c.MenuBoxColor), v = on ? kV : " ";
    // Each line is 79 columns wide. Without the box, blanks of the same width replace the frame,
    // so the texts stay where they are.
    std::string top = on ? "\xDA" + hz(77) + "\xBF" : sp(79);
    std::string mid = on ? "\xC3" + hz(25) + "\xC2" + hz(23) + "\xC2" + hz(27) + "\xB4" : sp(79);
    std::string bot = on ? "\xC0" + hz(25) + "\xC1" + hz(23) + "\xC1" + hz(27) + "\xD9" : sp(79);
    // Both variants fill 23 columns; the colour code in the second takes none on the screen.
    std::string middle = level == 0 ? "        M E N U        "
                                    : "@X07  Security Level:" + picture(std::llround(level), 4) + "  ";
    return b + top + "@X07\r\n" +
           b + v + code(c.BbsTitleColor) + c.BbsTitle.str() + b + v + "@X07\r\n" +
           b + mid + "@X07\r\n" +
           b + v + code(c.DateTimeColor) + " Date: @SYSDATE@" + sp(10) + b + v + code(c.MenuHeadingColor) +
           " C O N F E R E N C E S " + b + v + code(c.UpdatedColor) + sp(9) + "Updated: " + date + " " + b + v + "@X07\r\n" +
           b + v + code(c.DateTimeColor) + " Time: @SYSTIME@" + sp(13) + b + v + code(c.MenuHeadingColor) + middle +
           b + v + code(c.UpdatedColor) + sp(14) + "at: " + time + " " + b + v + "@X07\r\n" +
           b + bot + "@X07\r\n";
  }

  std::string headings() const {
    std::string t = code(c.TitleBoxColor);
    std::string h0, h1, h2, h3;
    bool first = true;
    for (const std::string& k : codes()) {
      // Four columns suit the count fields and NUM; the wider fields set their own width.
      int w = 4;
      std::string l1, l2;
      ColorValue color = 0;
      if (k == "NUM") { l1 = "Conf"; l2 = "Area"; color = c.NumTitleColor; }
      if (k == "NAM") { w = 13; l1 = " Conference  "; l2 = "    Name     "; color = c.NamTitleColor; }
      // Both texts have 18 fixed characters, and the padding brings them to desc_width() - 1: at
      // 25, 18 + 6 = 24.
      if (k == "DES") { w = desc_width() - 1; l1 = "       Conference " + sp(desc_width() - 19); l2 = "       Description" + sp(desc_width() - 19); color = c.DesTitleColor; }
      if (k == "SCR") { l1 = "Scr-"; l2 = "ipts"; color = c.ScrTitleColor; }
      if (k == "BLT") { l1 = "# of"; l2 = "BLTs"; color = c.BltTitleColor; }
      if (k == "DIR") { l1 = "File"; l2 = "DIRs"; color = c.DirTitleColor; }
      if (k == "DOR") { l1 = "DOOR"; l2 = "Pgms"; color = c.DorTitleColor; }
      if (k == "MSG") { l1 = "# of"; l2 = "MSGs"; color = c.MsgTitleColor; }
      if (k == "NET") { w = 8; l1 = "Network "; l2 = " Name   "; color = c.NetTitleColor; }
      h0 += first ? t + "\xDA" + hz(w) : "\xC2" + hz(w);
      h3 += first ? t + "\xC0" + hz(w) : "\xC1" + hz(w);
      h1 += t + kV + code(color) + l1;
      h2 += t + kV + code(color) + l2;
      first = false;
    }
    // The reset to @X07 is added here and once more where the lines are joined, so each heading
    // line ends with it twice.
    h0 += "\xBF@X07";
    h1 += t + kV + "@X07";
    h2 += t + kV + "@X07";
    h3 += "\xD9@X07";
    std::string block = h0 + "@X07\r\n" + h1 + "@X07\r\n" + h2 + "@X07\r\n" + h3 + "@X07\r\n";
    // The box is blanked after the block is built, which leaves the widths alone. The cast matters
    // where char is signed: line characters would otherwise be negative and never reach 128.
    if (c.TitleBox == 'N')
      for (char& ch : block)
        if (static_cast<unsigned char>(ch) >= 128) ch = ' ';
    return block;
  }

  // Network numbers count from 1 in the list. Without names, every number except 0 shows the
  // question mark; -1 always does.
  std::string net_text(int id) const {
    if (id == 0) return " Local  ";
    if (id < 0 || id > static_cast<int>(nets.size())) return "   ?    ";
    return nets[static_cast<std::size_t>(id - 1)];
  }

  std::string row(const ConfRecord& r, int n) const {
    bool zs = c.ZeroSuppress == 'Y';
    std::string s = code(c.DataBoxColor) + (c.DataBox == 'Y' ? kV : " ");
    // Three places and a blank fill the four columns; a suppressed zero becomes blanks, so the
    // column keeps its width.
    auto count = [&](int v) { return (zs && v == 0 ? sp(3) : picture(v, 3)) + " "; };
    std::string out;
    for (const std::string& k : codes()) {
      out += s;
      // Above 999 the number takes over the trailing blank's place, so four digits still fit.
      if (k == "NUM") out += code(r.NumColor) + (n <= 999 ? picture(n, 3) + " " : picture(n, 4));
      if (k == "NAM") out += code(r.NamColor) + r.ConfName.str();
      if (k == "DES") out += code(r.DesColor) + r.ConfDesc.str().substr(0, static_cast<std::size_t>(desc_width() - 1));
      if (k == "SCR") out += code(r.ScrColor) + count(r.ScrCount);
      if (k == "BLT") out += code(r.BltColor) + count(r.BltCount);
      if (k == "DIR") out += code(r.DirColor) + count(r.DirCount);
      if (k == "DOR") out += code(r.DorColor) + count(r.DorCount);
      if (k == "MSG") out += code(r.MsgColor) + (zs && r.MsgCount == 0 ? sp(4) : picture(r.MsgCount, 4));
      if (k == "NET") out += code(r.NetColor) + net_text(r.NetId);
    }
    return out + s + "@X07\r\n";
  }

  bool has(const std::string& k) const { return c.FieldSelection.str().find(k) != std::string::npos; }

  std::string summary(const std::vector<const ConfRecord*>& listed) const {
    const std::string in = "@X0F" + sp(18);
    // The text has to be 38 characters for the frame to close at 40: a 31-character label and a
    // 7-place number, or the equivalent.
    auto line = [&](ColorValue color, const std::string& text) { return in + kV + " " + code(color) + text + "@X0F " + kV + "\r\n"; };
    long long blt = 0, scr = 0, dir = 0, dor = 0, other = 0;
    // The slots beyond the named networks only take in higher numbers. With four names, number 9
    // is added to a slot that no line or total reads, and -2 is added nowhere.
    std::vector<long long> by_net(nets.size() + 25, 0);
    for (const ConfRecord* r : listed) {
      blt += r->BltCount; scr += r->ScrCount; dir += r->DirCount; dor += r->DorCount;
      if (r->NetId == -1) other += r->MsgCount;
      if (r->NetId >= 0 && r->NetId < static_cast<int>(by_net.size())) by_net[static_cast<std::size_t>(r->NetId)] += r->MsgCount;
    }
    std::string out = " \r\n" + std::string(c.ClearScreen == 'Y' ? "@MORE@@CLS@" : "@MORE@ ") + "\r\n" +
                      code(c.BbsTitleColor) + " " + c.BbsTitle.str() + "@X07\r\n \r\n";
    if (level > 0) {
      // A fraction is dropped here, while the header rounds it.
      std::string free = " " + std::to_string(static_cast<long long>(level)) + " ";
      out += "@X0F" + sp(21) + "         Security Level:@X0E" + free + "\r\n \r\n";
    }
    out += "@X0F" + sp(21) + "C O N F E R E N C E S  S U M M A R Y\r\n \r\n";
    out += in + "\xDA" + hz(40) + "\xBF\r\n";
    out += line(c.NumTitleColor, " Total Conference Area's ......" + picture(static_cast<long long>(listed.size()), 7, true));
    if (has("BLT")) out += line(c.BltTitleColor, " Total Bulletins .............." + picture(blt, 7, true));
    if (has("SCR")) out += line(c.ScrTitleColor, " Total Script Questionaires ..." + picture(scr, 7, true));
    if (has("DIR")) out += line(c.DirTitleColor, " Total File Directories ......." + picture(dir, 7, true));
    if (has("DOR")) out += line(c.DorTitleColor, " Total DOOR's ................." + picture(dor, 7, true));
    if (has("MSG")) {
      out += line(c.MsgTitleColor, "  ACTIVE MESSAGES" + sp(21));
      long long total = by_net[0];
      out += line(c.NetTitleColor, "    Local" + sp(8) + picture(by_net[0], 7, true) + sp(14));
      for (std::size_t n = 1; n <= nets.size(); ++n) {
        const std::string& name = nets[n - 1];
        // A blank name gets no line, and its messages stay out of the total. The test also
        // protects the next step, since substr throws when no character other than a blank is
        // found.
        if (name == sp(8)) continue;
        std::string label = name.substr(name.find_first_not_of(' '));
        out += line(c.NetTitleColor, "    " + label + sp(13 - static_cast<int>(label.size())) + picture(by_net[n], 7, true) + sp(14));
        total += by_net[n];
      }
      if (other > 0) {
        out += line(c.NetTitleColor, "    Other" + sp(8) + picture(other, 7, true) + sp(14));
        total += other;
      }
      out += line(c.MsgTitleColor, "  Total Active Messages        " + picture(total, 7, true));
    }
    return out + in + "\xC0" + hz(40) + "\xD9\r\n";
  }

  // The whole file for these rows: (record, conference number) in listing order.
  std::string file(const std::vector<std::pair<const ConfRecord*, int>>& rows) const {
    std::string out = message1;
    if (c.ClearScreen == 'Y') out += "@X07@CLS@";
    if (c.LinesPerScreen > 0) out += "@POFF@";
    out += header() + headings();
    // Six header lines and four heading lines are already on the first page.
    int line_count = 10;
    std::vector<const ConfRecord*> listed;
    for (const auto& [r, n] : rows) {
      ++line_count;
      if (c.LinesPerScreen > 0 && line_count > c.LinesPerScreen) {
        // No line end follows, so the prompt shares its line with the top of the next headings.
        out += "@MORE@";
        if (c.ClearScreen == 'Y') out += "@X07@CLS@";
        out += headings();
        // Four heading lines and the row about to be written. With 23 lines a screen, the first
        // page holds 13 rows and later ones 19.
        line_count = 5;
      }
      out += row(*r, n);
      listed.push_back(r);
    }
    if (c.CnfnTotals == 'Y') out += summary(listed);
    if (c.LinesPerScreen > 0) out += "@PON@\r\n";
    return out + message2;
  }
};

}  // namespace kesto::report::testing
