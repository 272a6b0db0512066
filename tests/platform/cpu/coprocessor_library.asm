; A 16-bit library that computes with the coprocessor: once with its instructions, and once in the
; form of calls to an emulator, with the fix-ups that let the loader put the instructions back.
bits 16

%include "ne_library.inc"

        DOS_HEADER

header: db "NE", 5, 0
        dw entries - header, entries_end - entries
        dd 0
        dw 0x8000               ; a library without a data segment
        dw 0, 0, 0
        dw 0, 0                 ; nor a start routine
        dd 0
        dw 1, 0, other_names_end - other_names
        dw segments - header, names - header, names - header
        dw modules - header, imports - header
        dd other_names
        dw 0, SHIFT, 0
        db 2
        times 0x40 - ($ - header) db 0

segments:
        dw SECTOR(code), code_end - code, 0x0100, code_end - code

names:  EXPORTED "FLOATS", 0
        EXPORTED "HYPOT", 1
        EXPORTED "EMULATED", 2
        db 0

modules:
imports: db 0

entries:
        db 2, 1
        db 3
        dw CODE(hypot)
        db 3
        dw CODE(emulated)
        db 0
entries_end:

other_names:
        EXPORTED "Coprocessor arithmetic for tests", 0
        db 0
other_names_end:

        align 16, db 0
code:
; HYPOT(result, a, b): far addresses of doubles. Stores the root of a^2 + b^2 as the result and
; returns it times 1000, rounded, as a long.
hypot:  push bp
        mov bp, sp
        sub sp, 4
        les bx, [bp + 10]
        fld qword [es:bx]
        fmul st0, st0
        les bx, [bp + 6]
        fld qword [es:bx]
        fmul st0, st0
        faddp st1, st0
        fsqrt
        les bx, [bp + 14]
        fst qword [es:bx]
        fimul word [cs:CODE(thousand)]
        fistp dword [bp - 4]
        fwait
        mov ax, [bp - 4]
        mov dx, [bp - 2]
        mov sp, bp
        pop bp
        retf 12

; EMULATED(x): the far address of a double. Returns (root of x + pi) * 1000, rounded, as a long,
; through the emulator's interrupts, each with a fix-up of its kind.
emulated:
        push bp
        mov bp, sp
        sub sp, 6
        push ds
        mov word [bp - 2], 1000
        les bx, [bp + 6]
plain_init:
        db 0xCD, 0x37, 0xE3                     ; finit
es_load:
        db 0xCD, 0x3C, 0xDD, 0x07               ; fld qword [es:bx]
plain_root:
        db 0xCD, 0x35, 0xFA                     ; fsqrt
cs_add: db 0xCD, 0x3C, 0xDC + 0xC0 - 0x100, 0x06 ; fadd qword [cs:pi]
        dw CODE(pi)
ss_multiply:
        db 0xCD, 0x3C, 0xDE + 0x80 - 0x100, 0x4E, -2 ; fimul word [ss:bp - 2]
        push ss
        pop ds
        lea si, [bp - 6]
ds_store:
        db 0xCD, 0x3C, 0xDB + 0x40 - 0x100, 0x1C ; fistp dword [ds:si]
fwait_call: db 0xCD, 0x3D                          ; fwait
        mov ax, [bp - 6]
        mov dx, [bp - 4]
        pop ds
        mov sp, bp
        pop bp
        retf 4

thousand: dw 1000
pi:     dq 3.14159265358979323846
code_end:
        dw 7                    ; the fix-ups, by their kind: DS, SS, CS and ES forms, plain, WAIT
%macro COPROCESSOR_FIXUP 2
        db 5, 3
        dw CODE(%1), %2, 0
%endmacro
        COPROCESSOR_FIXUP plain_init, 5
        COPROCESSOR_FIXUP es_load, 4
        COPROCESSOR_FIXUP plain_root, 5
        COPROCESSOR_FIXUP cs_add, 3
        COPROCESSOR_FIXUP ss_multiply, 2
        COPROCESSOR_FIXUP ds_store, 1
        COPROCESSOR_FIXUP fwait_call, 6
