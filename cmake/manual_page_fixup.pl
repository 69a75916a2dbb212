#!/usr/bin/perl
# Rewrites a help2man page (standard input to standard output) for man-db and groff:
# - a coding line first, so that man-db's preconv converts the page whatever the locale;
# - left-adjusted text, as Chinese lines have no blanks to stretch;
# - a break point (\:) between two Chinese characters, where groff finds none, so that Chinese
#   paragraphs wrap without warnings, and none between a Chinese line and the next.
use strict;
use warnings;
binmode STDIN, ':encoding(UTF-8)';
binmode STDOUT, ':encoding(UTF-8)';
my $wide = qr/[\x{2E80}-\x{9FFF}\x{F900}-\x{FAFF}\x{FF00}-\x{FF60}]/;
print "'\\\" -*- coding: UTF-8 -*-\n";
my @lines = <STDIN>;
my $text = sub { $_[0] !~ /^[.']/ };
for my $i (0 .. $#lines) {
    my $line = $lines[$i];
    $line =~ s/($wide)(?=$wide)/$1\\:/g unless $line =~ /^(\.\\"|\.TH )/;
    # A Chinese line that goes on with Chinese on the next: joined without a blank.
    $line =~ s/($wide)\n\z/$1\\:\\c\n/
        if $i < $#lines && $text->($line) && $text->($lines[$i + 1]) && $lines[$i + 1] =~ /^$wide/;
    print $line;
    print ".ad l\n" if $line =~ /^\.TH /;
}
