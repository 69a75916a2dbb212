#!/usr/bin/perl
# Rewrites a help2man page (standard input to standard output) for man-db and groff:
# - a coding line first, so that man-db's preconv converts the page whatever the locale;
# - left-adjusted text, as Chinese lines have no blanks to stretch;
# - a Chinese line that goes on with Chinese on the next is joined to it, so that a word wrapped
#   by --help stays one word;
# - a break point (\:) between two Chinese characters, where groff finds none, so that Chinese
#   paragraphs wrap without warnings.
# With --glossary=FILE (the English pages), every Chinese word becomes a string that prints the
# word on a device that can show it and, on one that cannot (man under LANG=C writes ASCII), its
# English name from FILE ("word<TAB>name" lines), or else its code points.
use strict;
use warnings;
binmode STDIN, ':encoding(UTF-8)';
binmode STDOUT, ':encoding(UTF-8)';
my $wide = qr/[\x{2E80}-\x{9FFF}\x{F900}-\x{FAFF}\x{FF00}-\x{FF60}]/;

my %glossary;
my $english = 0;
for my $argument (@ARGV) {
    my ($file) = $argument =~ /^--glossary=(.+)$/ or die "unknown argument: $argument\n";
    $english = 1;
    open my $in, '<:encoding(UTF-8)', $file or die "$file: $!\n";
    while (my $line = <$in>) {
        next if $line =~ /^\s*(#|$)/;
        chomp $line;
        my ($word, $name) = split /\t+/, $line, 2;
        die "$file: a line without a tab: $line\n" unless defined $name;
        $glossary{$word} = $name;
    }
}

my $text = sub { $_[0] !~ /^[.']/ };
my @lines;
for my $line (<STDIN>) {
    if (@lines && $text->($lines[-1]) && $text->($line) && $lines[-1] =~ /$wide\n\z/
        && $line =~ /^$wide/) {
        chomp $lines[-1];
        $lines[-1] .= $line;
    } else {
        push @lines, $line;
    }
}

my $breaks = sub { my ($run) = @_; $run =~ s/($wide)(?=$wide)/$1\\:/g; $run };
my (%strings, @definitions, @page);
for my $line (@lines) {
    unless ($line =~ /^(\.\\"|\.TH )/) {
        if ($english) {
            $line =~ s{($wide+)}{
                my $run = $1;
                unless (exists $strings{$run}) {
                    my $name = 'zh' . (keys(%strings) + 1);
                    $strings{$run} = $name;
                    my $ascii = $glossary{$run}
                        // join ' ', map { sprintf 'U+%04X', ord } split //, $run;
                    push @definitions, ".ds $name $run\n",
                        ".if !'\\*[.T]'utf8' .if !'\\*[.T]'html' .ds $name $ascii\n";
                }
                "\\*[$strings{$run}]"
            }ge;
        } else {
            $line = $breaks->($line);
        }
    }
    $line .= ".ad l\n" if $line =~ /^\.TH /;
    push @page, $line;
}
print "'\\\" -*- coding: UTF-8 -*-\n", @definitions, @page;
