#!/usr/bin/perl
# Writes about MEGABYTES (first argument) of C-like source to standard output: nested blocks
# indented with blanks, aligned declarations and comments, string and character constants.
use strict;
use warnings;

my $megabytes = shift // 200;
my $target = $megabytes * 1024 * 1024;
srand(4);

my @types = ('int', 'unsigned long', 'const char *', 'struct node *', 'double', 'size_t');
my @names = map { "value_$_" } 0 .. 63;
my @calls = ('process', 'emit_line', 'lookup', 'report_error', 'flush_buffer', 'next_token');

# One function of a few dozen lines.
sub function_text {
  my ($n) = @_;
  my $text = "/*" . (' ' x 20) . "Function number $n" . (' ' x 20) . "*/\n";
  $text .= "static int handler_$n (int count,    const char *name)\n{\n";
  for my $i (0 .. 3 + int(rand(6))) {
    my $type = $types[rand @types];
    my $name = $names[rand @names];
    $text .= '    ' . $type . (' ' x (16 - length $type)) . $name . ';' . (' ' x (12 + int(rand(10)))) .
             "/* $name holds state */\n";
  }
  $text .= "\n";
  for my $i (0 .. 8 + int(rand(16))) {
    my $depth = 1 + int(rand(4));
    my $indent = '    ' x $depth;
    my $pick = rand();
    my $call = $calls[rand @calls];
    my $name = $names[rand @names];
    if ($pick < 0.35) {
      $text .= "${indent}if ($name   >   $i)\n${indent}{\n${indent}    $call ($name,    count);\n${indent}}\n";
    } elsif ($pick < 0.55) {
      $text .= "${indent}$call (\"message   with    blanks\",     $name);\n";
    } elsif ($pick < 0.7) {
      $text .= "${indent}$name = ' ';" . (' ' x (10 + int(rand(20)))) . "// blank character\n";
    } elsif ($pick < 0.85) {
      $text .= "${indent}for (i = 0;   i < count;   i++)" . (' ' x int(rand(12))) . "\n";
    } else {
      $text .= "\n";
    }
  }
  $text .= "    return     count;\n}\n\n";
  return $text;
}

my $block = '';
$block .= function_text($_) for 0 .. 2999;
my $written = 0;
while ($written < $target) {
  print $block;
  $written += length $block;
}
