#!/usr/bin/env bash
# Times kestou on a PCBoard tree of many conferences (PCBoard's largest,
# 65,535, by default): builds the tree, runs kestou in line mode and in a
# terminal (tmux, 80 x 25), and prints conferences per second and peak memory.
#
#   bench/update/kestou_bench.sh [path/to/kestou]     (CONFERENCES=n to change the size)
set -euo pipefail

kestou=$(realpath "${1:-build/default/bin/kestou}")
conferences=${CONFERENCES:-65535}
work=$(mktemp -d)
trap 'tmux kill-session -t kestou-bench 2>/dev/null || true; rm -rf "$work"' EXIT

# The tree: every conference has its own message base; one in four has lists
# of its own, the others name the main board's lists (counted as 0).
perl - "$work" "$conferences" <<'PERL'
use strict; use warnings;
my ($work, $n) = @ARGV;
sub put { my ($path, $bytes) = @_; open(my $f, '>:raw', $path) or die "$path: $!"; print $f $bytes; close $f; }
sub mbf { my ($v) = @_; return "\0\0\0\0" if $v == 0; my $e = 0; my $m = $v;
  while ($m >= 2) { $m /= 2; $e++; } my $frac = int(($m - 1) * 2**23 + 0.5);
  return pack('CCCC', $frac & 0xFF, ($frac >> 8) & 0xFF, ($frac >> 16) & 0x7F, $e + 129); }
my $pcb = "$work/c/PCB";
mkdir "$work/c"; mkdir $pcb; mkdir "$pcb/MAIN"; mkdir "$pcb/MSGS"; mkdir "$pcb/CONF";
put("$pcb/MAIN/DOORS.LST", join('', map { "DOOR$_,,0,N,N,C:\\DOORS\\DOOR$_,N,N\r\n" } 1..12));
put("$pcb/MAIN/BLT.LST", ' ' x (30 * 25));
put("$pcb/MAIN/SCRIPT.LST", ' ' x (60 * 4));
put("$pcb/MAIN/DIR.LST", ' ' x (96 * 40));
my $cnames = '';
for my $c (0 .. $n - 1) {
  my $group = int($c / 1000);
  mkdir "$pcb/MSGS/G$group" unless -d "$pcb/MSGS/G$group";
  my $msgs = "C:\\PCB\\MSGS\\G$group\\C$c.MSG";
  my $header = mbf($c % 3000) . mbf(1) . mbf(($c * 7) % 32000) . mbf(0) . ' ' x 112;
  put("$pcb/MSGS/G$group/C$c.MSG", $header);
  my ($doors, $blt, $scr, $dir) = map { "C:\\PCB\\MAIN\\$_" } qw(DOORS.LST BLT.LST SCRIPT.LST DIR.LST);
  if ($c % 4 == 1) {
    my $own = "$pcb/CONF/G$group";
    mkdir $own unless -d $own;
    put("$own/C$c.DRS", join('', map { "DOOR$_,,0\r\n" } 1 .. ($c % 9)));
    put("$own/C$c.BLT", ' ' x (30 * ($c % 20)));
    put("$own/C$c.SCR", ' ' x (60 * ($c % 3)));
    put("$own/C$c.DIR", ' ' x (96 * ($c % 50)));
    ($doors, $blt, $scr, $dir) = map { "C:\\PCB\\CONF\\G$group\\C$c.$_" } qw(DRS BLT SCR DIR);
  }
  my $name = $c == 0 ? 'Main Board' : "Conference $c";
  my @l = ($name, '-1', '0', '0', '0', ($c % 5 ? '0' : '-1'), '0', '0', '4', $msgs,
           'C:\\PCB\\GEN\\BRDM', 'C:\\PCB\\GEN\\BRDS', 'C:\\PCB\\GEN\\NEWS', '2', 'PUBLIC',
           'C:\\PCB\\UPLOAD\\', '2', 'PRIVATE', 'C:\\PCB\\PRIVUPLD\\', '-1', 'C:\\PCB\\GEN\\DOORS',
           $doors, $c % 100, 'C:\\PCB\\GEN\\BLT', $blt, '', 'C:\\PCB\\GEN\\SCRIPT', $scr, '',
           'C:\\PCB\\GEN\\DIR', $dir, '', 'C:\\PCB\\MAIN\\DLPATH.LST');
  $cnames .= join("\r\n", @l) . "\r\n";
}
put("$pcb/MAIN/CNAMES", $cnames);
my $cfg = ' ' x 256;
substr($cfg, 77, 18) = 'C:\\PCB\\MAIN\\CNAMES';
substr($cfg, 137, 27) = 'NUMNAMDESSCRBLTDIRDORMSGNET';
put("$work/KESTO.CFG", $cfg);
PERL

export KESTO_DRIVE_C="$work/c"
cd "$work"

report() {  # label, seconds and kilobytes from /usr/bin/time
  local label=$1 seconds=$2 kilobytes=$3
  awk -v l="$label" -v n="$conferences" -v s="$seconds" -v k="$kilobytes" \
    'BEGIN { printf "%-34s %9.0f conferences/s  %6.1f s  peak memory %6.1f MB\n", l, (s > 0 ? n / s : 0), s, k / 1024 }'
}

line_mode() {
  /usr/bin/time -f '%e %M' -o time.txt "$kestou" < /dev/null > kestou.log
  read -r seconds kilobytes < time.txt
  report "$1" "$seconds" "$kilobytes"
}

in_terminal() {
  rm -f time.txt
  tmux new-session -d -s kestou-bench -x 80 -y 25 \
    "cd '$work' && KESTO_DRIVE_C='$work/c' /usr/bin/time -f '%e %M' -o time.part '$kestou'; mv time.part time.txt"
  while [ ! -f time.txt ]; do sleep 0.2; done
  read -r seconds kilobytes < time.txt
  report "$1" "$seconds" "$kilobytes"
}

echo "kestou on $conferences conferences ($(nproc) CPUs)"
rm -f KESTO.DAT
line_mode "line mode, first run (all new)"
line_mode "line mode, next run (all known)"
rm -f KESTO.DAT
in_terminal "terminal, first run (all new)"
in_terminal "terminal, next run (all known)"
