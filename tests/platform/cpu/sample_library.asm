; A small 16-bit library, written out by hand with its file header: two code segments, a data
; segment with a local heap, imports by ordinal and by name, and some resources.
bits 16

%include "ne_library.inc"
%define DATA(label) (label - data)

%macro PROLOG 0
        push ds                 ; The loader puts the data segment in place of these three.
        pop ax
        nop
        push bp
        mov bp, sp
        push ds
        mov ds, ax
%endmacro

%macro EPILOG 1
        pop ds
        pop bp
        retf %1
%endmacro

        DOS_HEADER

header: db "NE", 5, 0
        dw entries - header, entries_end - entries
        dd 0
        dw 0x8001               ; a library with one data segment
        dw 3, 256, 0            ; that segment, its heap, no stack
        dw CODE(start), 1
        dd 0
        dw 3, 1, other_names_end - other_names
        dw segments - header, resources - header, names - header
        dw modules - header, imports - header
        dd other_names
        dw 1, SHIFT, 0
        db 2
        times 0x40 - ($ - header) db 0

segments:
        dw SECTOR(code), code_end - code, 0x0100, code_end - code
        dw SECTOR(far_code), far_code_end - far_code, 0x0010, far_code_end - far_code
        dw SECTOR(data), data_end - data, 0x0001, 64

resources:
        dw SHIFT
        dw 0x800A, 2, 0, 0      ; RT_RCDATA
        dw SECTOR(greeting), 1, 0, resource_name - resources, 0, 0
        dw SECTOR(numbers), 1, 0, 0x8007, 0, 0
%macro RESOURCE 4                ; type, number, label, size in paragraphs
        dw 0x8000 + %1, 1, 0, 0
        dw SECTOR(%3), %4, 0, 0x8000 + %2, 0, 0
%endmacro
        RESOURCE 2, 1, picture, 4
        RESOURCE 3, 5, picture, 4
        RESOURCE 14, 1, icon_group, 2
        RESOURCE 4, 1, menu, 1
        RESOURCE 6, 2, strings, 1
        dw 0
resource_name:
        COUNTED "GREETING"
        db 0

names:  EXPORTED "SAMPLE", 0
        EXPORTED "WEP", 1
        EXPORTED "SUBTRACT", 2
        EXPORTED "_SUBTRACTC", 3
        EXPORTED "ECHO", 4
        EXPORTED "COUNT", 5
        db 0

modules: dw kernel_name - imports
imports: db 0
kernel_name: COUNTED "KERNEL"
alloc_name: COUNTED "LOCALALLOC"

entries:
        db 7, 1                 ; ordinals 1 to 7, in the first segment
%macro ENTRY 1
        db 3
        dw CODE(%1)
%endmacro
        ENTRY wep
        ENTRY subtract
        ENTRY subtract_c
        ENTRY echo
        ENTRY count
        ENTRY allocate
        ENTRY quadruple
        db 2, 0                 ; 8 and 9 are unused
        db 1, 0xFF, 1, 0xCD, 0x3F, 2 ; 10, in the moveable segment
        dw double - far_code
        db 0
entries_end:

other_names:
        EXPORTED "A library for tests", 0
        EXPORTED "ALLOCATE", 6
        EXPORTED "QUADRUPLE", 7
        db 0
other_names_end:

        align 16, db 0
code:
start:  push ds                 ; LocalInit(ds, 0, heap size), whose result is ours
        push 0
        push cx
        db 0x9A
local_init: dw 0xFFFF, 0
        mov word [DATA(counter)], 100
        retf

wep:    mov ax, 1
        retf 2

subtract:                       ; long a - word b, in Pascal order
        push bp
        mov bp, sp
        mov ax, [bp + 8]
        mov dx, [bp + 10]
        sub ax, [bp + 6]
        sbb dx, 0
        pop bp
        retf 6

subtract_c:                     ; the same in C order
        push bp
        mov bp, sp
        mov ax, [bp + 6]
        mov dx, [bp + 8]
        sub ax, [bp + 10]
        sbb dx, 0
        pop bp
        retf

echo:   push bp                 ; returns its long
        mov bp, sp
        mov ax, [bp + 6]
        mov dx, [bp + 8]
        pop bp
        retf 4

count:  PROLOG                  ; 101, 102 and so on
        inc word [DATA(counter)]
        mov ax, [DATA(counter)]
        EPILOG 0

allocate:                       ; the far address of LocalAlloc(LMEM_FIXED, word)
        PROLOG
        push 0
        push word [bp + 6]
        db 0x9A
local_alloc: dw 0xFFFF, 0
        mov dx, ds
        EPILOG 2

quadruple:                      ; a word, doubled twice in the other segment
        mov bx, sp
        mov ax, [ss:bx + 4]
        db 0x9A
first_double: dw CODE(second_double), 0
        db 0x9A
second_double: dw 0xFFFF, 0
        retf 2
code_end:
        dw 3                    ; relocations of far addresses: by ordinal, by name, and internal
        db 3, 1
        dw CODE(local_init), 1, 4
        db 3, 2
        dw CODE(local_alloc), 1, alloc_name - imports
        db 3, 0
        dw CODE(first_double), 0xFF, 10

        align 16, db 0
far_code:
        nop
double: add ax, ax
        retf
far_code_end:

        align 16, db 0
data:   times 16 db 0
counter: dw 0
data_end:

        align 16, db 0
greeting: db "Hello, resource", 0
numbers: dw 1, 2, 3, 4, 5, 6, 7, 8
picture: dd 40, 2, 2             ; as a bitmap 2 by 2, as an icon 2 by 1 with its mask
        dw 1, 1
        dd 0, 0, 0, 0, 0, 0
        dd 0x000000, 0xFF0000
        dd 0x80, 0x40
        align 16, db 0
icon_group: dw 0, 1, 1
        db 2, 1, 2, 0
        dw 1, 1, 56, 0, 5
        align 16, db 0
menu:   dw 0, 0, 0x80, 33
        db "Quit", 0
        align 16, db 0
strings: COUNTED "a"
        COUNTED "seventeen"
        align 16, db 0
